/*
 * Turns the ids of one participant's podium guess into competitors and writes them to the picture
 * and name views with the same index. SetPlayerAnswer has to be called before Init, which reads
 * the kept answers at once and falls back to the guess on the event when there are none. Init
 * resolves the competitors first, because both view loaders read _listingCompetitors.
 */
#include "prediction/PodiumLeagueParticipant.h"

#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Tweens.h"
#include "prediction/ModuleConventions.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Answers::PlayerAnswers;
using Entities::Answers::PodiumAnswer;

void PodiumLeagueParticipant::SetPlayerAnswer(std::shared_ptr<PlayerAnswers> answer) {
    _podiumAnswer = std::move(answer);
}

void PodiumLeagueParticipant::Init(EntryPtr entry) {
    Module::Init(entry);
    if (_backSlice) _backSlice->SetActive(true);
    _eventEntry = std::dynamic_pointer_cast<Entities::Entries::EventEntry>(entry);
    GetWinners();
    LoadPodium();
}

void PodiumLeagueParticipant::GetWinners() {
    // Cleared first, so that a second Init does not append to the previous guess and a failed one
    // leaves no old competitors behind.
    _listingCompetitors.clear();
    const PlayerAnswers* answers = _podiumAnswer.get();
    if (!answers && _eventEntry) answers = ModuleConventions::PlayerGuess(*_eventEntry);
    const PodiumAnswer* podium = nullptr;
    // Only the first answer is looked at. If it is not a podium the list stays empty, which later
    // blanks the names.
    if (answers && answers->Answers && !answers->Answers->empty())
        podium = dynamic_cast<const PodiumAnswer*>(answers->Answers->front().get());
    if (!podium || !podium->WinnersIds) {
        engine::Log::Warning("PodiumLeagueParticipant: the answers hold no podium guess.");
        return;
    }
    // An unknown or absent id still takes a slot, as null. Skipping it would move the third
    // competitor up into the second place.
    for (const auto& id : *podium->WinnersIds)
        _listingCompetitors.push_back(id ? GetCompetitorByID(*id) : nullptr);
}

void PodiumLeagueParticipant::LoadPodium() {
    LoadCompetitorImages();
    LoadCompetitorNames();
    if (ui::Group* podium = _podium.Get()) ui::Tweens::Fade(*podium, 1, kFadeSeconds).Replacing();
}

void PodiumLeagueParticipant::LoadCompetitorImages() {
    for (std::size_t i = 0; i < _participants.size(); ++i) {
        ImageLoader* loader = _participants[i].CompetitorImage.Get();
        if (!loader) continue;
        const auto* competitor =
            i < _listingCompetitors.size() ? _listingCompetitors[i].get() : nullptr;
        // Without a picture address the loader is not called and keeps what it has.
        if (competitor && competitor->IconUrl && !competitor->IconUrl->empty())
            loader->LoadImage(*competitor->IconUrl);
    }
}

void PodiumLeagueParticipant::LoadCompetitorNames() {
    for (std::size_t i = 0; i < _participants.size(); ++i) {
        ui::Text* name = _participants[i].CompetitorName.Get();
        if (!name) continue;
        const auto* competitor =
            i < _listingCompetitors.size() ? _listingCompetitors[i].get() : nullptr;
        // The text is written even without a competitor, so an old name cannot stay in the row.
        // Index 0 gives "1º - " and the translated name.
        name->SetText(competitor
                          ? std::to_string(i + 1) + "º - " +
                                LanguageManager::GetTranslation(competitor->Name.value_or(""))
                          : std::string());
    }
}

}  // namespace Vornak
