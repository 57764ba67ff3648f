#pragma once
// The body of a decided podium event's result card: closed, the real top
// three as pictures with the event's name, sport and location; open, the
// detailed real podium with the player's own guess and the points it gained.
// Main thread only.
#include <memory>
#include <vector>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"
#include "engine/Ref.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "prediction/Module.h"
#include "prediction/PodiumEntryLoader.h"

namespace Vornak {

class CompetitorNotificationController : public Module {
public:
    using EventPtr = std::shared_ptr<Entities::Entries::EventEntry>;

    EventPtr EventEntry;
    engine::Ref<engine::ui::Text> _competitionName, _competitionSport, _competitionLocation;
    // The closed face's pictures, one per place (only CompetitorImage is used).
    std::vector<Podium> _simplePodiumLoad;
    // The real podium, first place first.
    Json::List<Json::Text> _winnerIds;
    engine::Ref<engine::ui::Group> _thisModuleCanvas;
    engine::Ref<PodiumEntryLoader> _podiumEntryLoader;
    // Flips with IsOpen on each Execute.
    bool isOpen = false;

    void SetWinners(const Entities::Answers::PodiumAnswer& winners);
    void Init(EntryPtr entry) override;
    void Execute(float time) override;

    void LoadPodiumInformation();
    void LoadSimplePodiumCompetitors();
    void LoadSimplePodium();
};

}  // namespace Vornak
