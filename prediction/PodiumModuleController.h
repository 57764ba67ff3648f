#pragma once
// The body of a podium event's card. Closed, it shows three competitor
// pictures (the player's podium once guessed, else three picked at random
// once) with the event's sport, name, location and start time; open, the
// player's podium, a top bar and a submit button to the podium screen.
// Main thread only.
#include <functional>
#include <memory>

#include "backend/entities/Entry.h"
#include "backend/images/ImageLoader.h"
#include "engine/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "prediction/Module.h"
#include "prediction/PodiumEntryLoader.h"

namespace Vornak {

class PodiumModuleController : public Module {
public:
    using EventPtr = std::shared_ptr<Entities::Entries::EventEntry>;
    static constexpr float kInProgressHeight = 440;
    static constexpr float kTopBarMove = 100;
    static constexpr double kFadeSeconds = 0.5, kTopBarMoveSeconds = 0.5;

    // The duration handed to the last Execute.
    float _executionTime = 0;
    EventPtr EventEntry;

    // ---- set in the template
    engine::Ref<engine::ui::Rect> rectTransform;
    engine::Ref<engine::ui::Group> _competitorImages, _competitionInformation;
    engine::Ref<ImageLoader> _centerCompetitor, _leftCompetitor, _rightCompetitor;
    engine::Ref<engine::ui::Text> _competitionSport, _competitionName, _competitionLocation,
        _competitionTime;
    engine::ui::Color _defaultColor, _hotModeColor;
    engine::Ref<engine::ui::Image> _competitionNameBg, _competitionSportBg, _competitionTimeBg;
    engine::Ref<PodiumEntryLoader> _competitorPodium;
    engine::Ref<engine::ui::Group> _topBar;
    engine::Ref<engine::ui::Text> _topBarTitle;
    engine::Ref<engine::ui::Group> _submitCanvas;
    engine::Ref<engine::ui::Button> _submit;
    // Bound by the card: closes the open feed card once the podium screen opens.
    std::function<void()> CloseOpenedEntries;

    // ---- state
    // The random pictures have been chosen.
    bool _alreadyLoaded = false;
    // A top-bar move is running.
    bool _animatingTopBar = false;

    void Init(EntryPtr entry) override;
    void Execute(float time) override;
    void OnUpdate(EntryPtr entry) override;
    void SetInProgress() override;
    void SetHotMode() { SetMode(true); }
    void SetNormalMode() { SetMode(false); }
    void SetMode(bool hot);
    // The submit button: the podium screen for this event.
    void MoveToPrediction();

    bool PlayerAnswered() const;
    // The event has started: its Date is at or before the current UTC time.
    bool IsEventFinished() const;

    void LoadCompetitorImages();
    void LoadCompetitionInformation();
    void SetSubmitButton(bool status);
    void SetTopBar(bool status);

private:
    // Where the top bar rests while the body is closed, taken at the first move.
    float topBarClosedY_ = 0;
    bool topBarPlaceKnown_ = false;
};

}  // namespace Vornak
