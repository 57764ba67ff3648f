/*
 * Fills the podium's three places, and a guess row where there is one, from an event record. Init
 * keeps the record and writes the guess row; the places are filled later, by Execute on opening
 * and by OnUpdate for places whose guessed id changed. Both go through LoadPodiumByPosition, which
 * takes the id from the guess or the real result according to _loadRealAnswers, finds the
 * competitor and fades the place out and in. SetRealAnswers therefore has to be called before the
 * Execute that should show the result.
 */
#include "prediction/PodiumEntryLoader.h"

#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/ui/Tweens.h"
#include "shell/services/LanguageManager.h"
#include "shell/ui/MyExtensions.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Answers::PodiumAnswer;

namespace {

constexpr double kPlaceOutSeconds = 0.25, kPlaceInSeconds = 0.5;

// The list can hold other kinds of answer, so the first one that casts to PodiumAnswer wins; null
// elements fail the cast and are passed over. The pointer belongs to the list and is valid only as
// long as the entry keeps it.
const PodiumAnswer* FirstPodium(
    const Json::List<Entities::Ptr<Entities::Abstraction::Answer>>& list) {
    if (!list) return nullptr;
    for (const auto& answer : *list)
        if (auto* podium = dynamic_cast<const PodiumAnswer*>(answer.get())) return podium;
    return nullptr;
}

// A missing podium, a missing id list and an index past the end all give an empty result, so
// callers need no size checks. With two ids, index 2 gives nothing because 2 <= 2 holds.
Json::Text PlaceOf(const PodiumAnswer* podium, std::size_t index) {
    if (!podium || !podium->WinnersIds || podium->WinnersIds->size() <= index) return {};
    return (*podium->WinnersIds)[index];
}

void Fade(const engine::Ref<ui::Group>& group, float alpha, double seconds) {
    if (ui::Group* g = group.Get()) ui::Tweens::Fade(*g, alpha, seconds).Replacing();
}

}  // namespace

bool PodiumEntryLoader::PlayerAnswered(const Entities::Entries::EventEntry& entry) {
    if (!entry.PlayersAnswers || entry.PlayersAnswers->empty()) return false;
    const auto& first = entry.PlayersAnswers->front();
    return first && first->Answers && !first->Answers->empty();
}

Json::Text PodiumEntryLoader::GetWinnerID(const Entities::Entries::EventEntry& entry,
                                          std::size_t index) {
    // This test has to come first: the next line dereferences PlayersAnswers and its first element
    // without checking them again.
    if (!PlayerAnswered(entry)) return {};
    return PlaceOf(FirstPodium(entry.PlayersAnswers->front()->Answers), index);
}

Json::Text PodiumEntryLoader::GetRealWinnerID(const Entities::Entries::EventEntry& entry,
                                              std::size_t index) {
    // The real result sits on the entry itself, so it can be read for a player who never guessed.
    return PlaceOf(FirstPodium(entry.RealAnswers), index);
}

void PodiumEntryLoader::Init(EntryPtr entry) {
    Module::Init(entry);
    // An entry that is not an event leaves EventEntry null, and the methods that read it test for
    // that.
    EventEntry = std::dynamic_pointer_cast<Entities::Entries::EventEntry>(entry);
    // pointsGained marks a loader that has a guess row. Without it Init stops here and the other
    // guess views stay untouched.
    if (!pointsGained) return;
    if (yourGuessWas) yourGuessWas->SetText(LanguageManager::GetTranslation("YourGuess"));
    if (pointsTitle) pointsTitle->SetText(LanguageManager::GetTranslation("Points"));
    // A result without the player's guess still shows the real podium, only
    // without the guess row.
    const bool answered = EventEntry && PlayerAnswered(*EventEntry);
    if (engine::Node* row = guessRow.Get()) row->SetActive(answered);
    if (answered) SetUserGuess(*EventEntry);
}

void PodiumEntryLoader::SetUserGuess(const Entities::Entries::EventEntry& entry) {
    if (!PlayerAnswered(entry)) return;
    if (pointsGained)
        pointsGained->SetText("+" + std::to_string(entry.PlayersAnswers->front()->Precision));
    for (std::size_t i = 0; i < kPlaces; ++i) {
        const Json::Text id = GetWinnerID(entry, i);
        auto competitor = GetCompetitorByID(id.value_or(""));
        // A guessed id without a competitor leaves that place's views as they were and goes on
        // with the next place.
        if (!competitor) continue;
        if (i < guessIcons.size() && guessIcons[i])
            guessIcons[i]->LoadImage(competitor->IconUrl.value_or(""));
        if (i < guessNames.size() && guessNames[i])
            guessNames[i]->SetText(competitor->Name.value_or(""));
    }
}

void PodiumEntryLoader::Execute(float time) {
    // IsOpen is read as the state being left, so it has to be tested before Module::Execute runs
    // at the end. True means the podium is closing and fades out.
    if (IsOpen) {
        Fade(_podiumCanvas, 0, time);
    } else {
        Fade(_podiumCanvas, 1, time);
        // Checks the source that will really be read: the result needs no guess from the player,
        // and the guess needs no result. Without this test an entry with no podium data would log
        // an error for each of the three places.
        const bool placesKnown =
            EventEntry && (_loadRealAnswers ? FirstPodium(EventEntry->RealAnswers) != nullptr
                                            : PlayerAnswered(*EventEntry));
        if (placesKnown)
            for (int position = 1; position <= static_cast<int>(kPlaces); ++position)
                LoadPodiumByPosition(position);
    }
    Module::Execute(time);
}

void PodiumEntryLoader::LoadPodiumByPosition(int position) {
    if (position < 1 || position > static_cast<int>(kPlaces)) return;
    // Positions count from 1 and the vectors from 0, so position 2 reads _podium[1] and
    // WinnersIds[1].
    const auto index = static_cast<std::size_t>(position - 1);
    if (index >= _podium.size() || !EventEntry) return;
    Podium& place = _podium[index];
    const Json::Text id =
        _loadRealAnswers ? GetRealWinnerID(*EventEntry, index) : GetWinnerID(*EventEntry, index);
    auto competitor = GetCompetitorByID(id.value_or(""));
    ui::Group* canvas = place.PodiumCanvas.Get();
    // An unknown competitor hides the place instead of leaving the previous one on show, and
    // returns before the bar colours change.
    if (!competitor) {
        engine::Log::Error("Competitor not found in podium with ID: " + id.value_or(""));
        if (canvas) ui::Tweens::Fade(*canvas, 0, kPlaceInSeconds).Replacing();
        return;
    }
    if (place.CompetitorImage) place.CompetitorImage->LoadImage(competitor->IconUrl.value_or(""));
    if (place.CompetitorFlag) place.CompetitorFlag->LoadImage(competitor->FlagUrl.value_or(""));
    if (place.CompetitorName)
        place.CompetitorName->SetText(
            LanguageManager::GetTranslation(competitor->Name.value_or("")));
    if (canvas) {
        // Out, then back in with the new competitor.
        ui::Tweens::Fade(*canvas, 0, kPlaceOutSeconds)
            .Replacing()
            .OnComplete([group = engine::Ref(*canvas)] {
                // The callback runs 0.25 seconds later, when the group may be gone, so it holds a
                // Ref and resolves it again instead of keeping the raw pointer.
                if (ui::Group* g = group.Get())
                    ui::Tweens::Fade(*g, 1, kPlaceInSeconds).Replacing();
            });
    }
    LoadCompetitorColors(index, MyExtensions::ConvertToColor(competitor->Color.value_or("")));
}

void PodiumEntryLoader::LoadCompetitorColors(std::size_t index, ui::Color colour) {
    if (index >= _podium.size()) return;
    PodiumBar& bar = _podium[index].PodiumPosition;
    for (auto* image : {bar.LeftBar.Get(), bar.CenterBar.Get(), bar.RightBar.Get()})
        if (image) image->color = colour;
}

bool PodiumEntryLoader::IsAnswerUpdated(int position) const {
    if (position < 1 || position > static_cast<int>(kPlaces) || !PreviousEventEntry || !EventEntry)
        return false;
    // Only the two guesses are compared, place by place. Going from A, B, C to A, C, B gives false
    // for position 1 and true for 2 and 3.
    const auto index = static_cast<std::size_t>(position - 1);
    return GetWinnerID(*PreviousEventEntry, index) != GetWinnerID(*EventEntry, index);
}

void PodiumEntryLoader::OnUpdate(EntryPtr entry) {
    Module::OnUpdate(entry);
    // The old record has to be saved before EventEntry is overwritten, or IsAnswerUpdated would
    // compare the new record with itself.
    PreviousEventEntry = EventEntry;
    EventEntry = std::dynamic_pointer_cast<Entities::Entries::EventEntry>(entry);
    // Without an earlier guess there is nothing to compare, so the places wait for the next
    // opening Execute.
    if (!PreviousEventEntry || !PlayerAnswered(*PreviousEventEntry)) return;
    for (int position = 1; position <= static_cast<int>(kPlaces); ++position)
        if (IsAnswerUpdated(position)) LoadPodiumByPosition(position);
}

}  // namespace Vornak
