// Stand-in so the result card links before the league section is merged.
#include "prediction/LeagueResultSection.h"

namespace Vornak {

void LeagueResultSection::SetupLeagueResults(
    const std::shared_ptr<Entities::ParticipantsLeagueResult>& result, const EventPtr&) {
    if (leagueNameText && result) leagueNameText->SetText(result->Name.value_or(""));
}

void LeagueResultSection::ResizeEntry() {
    DoEntryTweens();
}

void LeagueResultSection::DoEntryTweens() {
    if (!isOpen) {
        if (EnlargeResultEntry) EnlargeResultEntry(finalEntryHeight);
        isOpen = true;
        return;
    }
    isOpen = false;
    if (ShrinkResultEntry) ShrinkResultEntry();
}

void LeagueResultSection::CloseEntry() {
    isOpen = false;
}

float LeagueResultSection::NameBackgroundWidth(int screenWidth) {
    return screenWidth / 2.f - 30;
}

}  // namespace Vornak
