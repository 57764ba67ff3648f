#pragma once
// A podium of three places (picture, flag, name and coloured bars each),
// filled from the player's guess or from the real result. The event card's
// podium body and the result card's body each hold one; the result card's
// also shows the player's own guess in a row with the points it gained.
// Main thread only.
#include <cstddef>
#include <memory>
#include <vector>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"
#include "backend/images/ImageLoader.h"
#include "engine/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "prediction/Module.h"

namespace Vornak {

// The three images of a place's bar, all in the competitor's colour.
struct PodiumBar {
    engine::Ref<engine::ui::Image> LeftBar, CenterBar, RightBar;
};

// The views of one place.
struct Podium {
    engine::Ref<engine::ui::Group> PodiumCanvas;
    engine::Ref<ImageLoader> CompetitorImage, CompetitorFlag;
    engine::Ref<engine::ui::Text> CompetitorName;
    // The place label; the template writes it, the modules never do.
    engine::Ref<engine::ui::Text> CompetitorPosition;
    PodiumBar PodiumPosition;
};

class PodiumEntryLoader : public Module {
public:
    using EventPtr = std::shared_ptr<Entities::Entries::EventEntry>;
    static constexpr std::size_t kPlaces = 3;

    // The record before and after the last update.
    EventPtr PreviousEventEntry, EventEntry;
    // Only in the result card's loader.
    engine::Ref<engine::ui::Text> yourGuessWas, pointsTitle, pointsGained;
    // The row of the player's own guess, hidden for a player without one.
    engine::Ref<engine::Node> guessRow;
    // The player's guess, index 0 = first place.
    std::vector<engine::Ref<ImageLoader>> guessIcons;
    std::vector<engine::Ref<engine::ui::Text>> guessNames;
    engine::Ref<engine::ui::Group> _podiumCanvas;
    // Index 0 = first place, 1 = second, 2 = third.
    std::vector<Podium> _podium;
    // Fill the places from the real result instead of the player's guess.
    bool _loadRealAnswers = false;

    void Init(EntryPtr entry) override;
    void Execute(float time) override;
    void OnUpdate(EntryPtr entry) override;

    void SetUserGuess(const Entities::Entries::EventEntry& entry);
    void SetRealAnswers() { _loadRealAnswers = true; }
    // Position 1 to 3.
    void LoadPodiumByPosition(int position);
    // The guessed id at `position - 1` differs between the last two records.
    bool IsAnswerUpdated(int position) const;
    void LoadCompetitorColors(std::size_t index, engine::ui::Color colour);

    // The one test of "the player has a guess" for every podium view:
    // PlayersAnswers[0] is there and holds answers.
    static bool PlayerAnswered(const Entities::Entries::EventEntry& entry);
    // WinnersIds[index] of the player's podium guess / of the real result;
    // nothing when the answer or that place is missing.
    static Json::Text GetWinnerID(const Entities::Entries::EventEntry& entry, std::size_t index);
    static Json::Text GetRealWinnerID(const Entities::Entries::EventEntry& entry,
                                      std::size_t index);
};

}  // namespace Vornak
