#pragma once
// A participant's podium guess inside a league row: the picture of each
// guessed competitor and, with it, "{place}º - {name}". Main thread only.
#include <memory>
#include <vector>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"
#include "backend/images/ImageLoader.h"
#include "engine/Ref.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "prediction/Module.h"

namespace Vornak {

// One place of the podium, first place first.
struct PodiumParticipantUI {
    engine::Ref<ImageLoader> CompetitorImage;
    engine::Ref<engine::ui::Text> CompetitorName;
};

class PodiumLeagueParticipant : public Module {
public:
    static constexpr double kFadeSeconds = 0.25;

    // ---- set in the template
    engine::Ref<engine::ui::Group> _podium;
    std::vector<PodiumParticipantUI> _participants;
    engine::Ref<engine::Node> _backSlice;

    // ---- state
    std::shared_ptr<Entities::Entries::EventEntry> _eventEntry;
    // One per place; null where the guessed id names no competitor of the event.
    std::vector<Entities::Ptr<Entities::Competitor>> _listingCompetitors;
    std::shared_ptr<Entities::Answers::PlayerAnswers> _podiumAnswer;

    // Keeps the participant's answers for the next Init.
    void SetPlayerAnswer(std::shared_ptr<Entities::Answers::PlayerAnswers> answer);
    void Init(EntryPtr entry) override;
    // The guessed competitors, in place order, from the kept answers or, when
    // none were given, the player's own guess on the event.
    void GetWinners();
    void LoadPodium();
    void LoadCompetitorImages();
    void LoadCompetitorNames();
};

}  // namespace Vornak
