/*
 * Fills a podium result body from the event's first real answer and switches between its closed
 * pictures and the detailed podium. Init casts the entry to an event and stores the winner ids,
 * then loads the texts and pictures, which read that stored state; last, it passes the entry on to
 * the podium loader. Execute forwards the card's toggle to the loader and fades the closed face.
 */
#include "prediction/CompetitorNotificationController.h"

#include <string>

#include "engine/Log.h"
#include "engine/ui/Tweens.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Answers::PodiumAnswer;

void CompetitorNotificationController::SetWinners(const PodiumAnswer& winners) {
    _winnerIds = winners.WinnersIds;
}

void CompetitorNotificationController::Init(EntryPtr entry) {
    Module::Init(entry);
    EventEntry = std::dynamic_pointer_cast<Entities::Entries::EventEntry>(entry);
    if (!EventEntry) {
        engine::Log::Error("The podium result body was given an entry that is not an event.");
        return;
    }
    // Only the first real answer is looked at. An absent list, an empty one or another type of
    // answer leaves this null, and the event's texts are still filled in below.
    const PodiumAnswer* real = nullptr;
    if (EventEntry->RealAnswers && !EventEntry->RealAnswers->empty())
        real = dynamic_cast<const PodiumAnswer*>(EventEntry->RealAnswers->front().get());
    if (real)
        SetWinners(*real);
    else
        engine::Log::Error("The podium result of " + EventEntry->_id.value_or("?") +
                           " has no real podium.");
    LoadPodiumInformation();
    LoadSimplePodiumCompetitors();
    if (PodiumEntryLoader* loader = _podiumEntryLoader.Get()) {
        loader->SetRealAnswers();
        loader->Init(entry);
    }
}

void CompetitorNotificationController::LoadPodiumInformation() {
    if (!EventEntry) return;
    if (_competitionName)
        _competitionName->SetText(LanguageManager::GetTranslationFrom(EventEntry.get(), "NameKey"));
    if (_competitionSport) {
        // Stays empty without a tournament or sport, so the text is cleared rather than left with
        // what it showed before.
        std::string sport;
        if (EventEntry->Tournament && EventEntry->Tournament->Sport)
            sport = LanguageManager::GetTranslation(EventEntry->Tournament->Sport->NameKey());
        _competitionSport->SetText(sport);
    }
    if (_competitionLocation)
        _competitionLocation->SetText(
            LanguageManager::GetTranslationFrom(EventEntry.get(), "LocationKey"));
}

void CompetitorNotificationController::LoadSimplePodiumCompetitors() {
    const std::size_t known = _winnerIds ? _winnerIds->size() : 0;
    for (std::size_t i = 0; i < _simplePodiumLoad.size(); ++i) {
        ImageLoader* picture = _simplePodiumLoad[i].CompetitorImage.Get();
        if (!picture) continue;
        // A shorter real podium leaves its remaining pictures empty.
        if (i >= known) continue;
        // A missing id becomes an empty string and goes through the same lookup. A failed lookup
        // is logged and the loop goes on, so one unknown competitor does not cost the others their
        // pictures.
        const std::string id = (*_winnerIds)[i].value_or("");
        if (auto competitor = GetCompetitorByID(id))
            picture->LoadImage(competitor->IconUrl.value_or(""));
        else
            engine::Log::Error("Competitor not found in podium with ID: " + id);
    }
}

void CompetitorNotificationController::LoadSimplePodium() {
    LoadPodiumInformation();
    LoadSimplePodiumCompetitors();
}

void CompetitorNotificationController::Execute(float time) {
    Module::Execute(time);
    if (PodiumEntryLoader* loader = _podiumEntryLoader.Get()) loader->Execute(time);
    // Opening hides the three pictures for the detailed podium; closing
    // brings them back.
    if (ui::Group* face = _thisModuleCanvas.Get())
        ui::Tweens::Fade(*face, isOpen ? 1.f : 0.f, time).Replacing();
    // Flipped after the fade, which reads the state being left: true there means the body is
    // closing, so the pictures return to alpha 1.
    isOpen = !isOpen;
}

}  // namespace Vornak
