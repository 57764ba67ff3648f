/*
 * Fills one participant's row from that player's answers to the event. SetupTop10Participant
 * writes the place and name, lets LeagueRows::ReadGuess sort the answers into a kind of guess,
 * adapts the row to that kind, and finishes with the option values and the band colour. The row
 * starts from its template state: no SetShown call here turns the score texts, xObject or the back
 * slice on again once they are hidden, so the score case relies on the template showing them.
 */
#include "prediction/Top10ParticipantEntry.h"

#include <string>

#include "engine/Node.h"
#include "prediction/LeagueRows.h"

namespace Vornak {

namespace ui = engine::ui;
using LeagueRows::GuessKind;
using LeagueRows::SetShown;
using LeagueRows::SetText;

void Top10ParticipantEntry::SetupTop10Participant(const PlayerAnswersPtr& playerAnswer,
                                                  const EventPtr& eve, bool isLighter) {
    Init(eve);
    // A null answer leaves the row as the template has it, apart from Init. The event is not
    // tested here and may reach ReadGuess as a null pointer.
    if (!playerAnswer) return;
    SetText(participantPositionText, std::to_string(playerAnswer->Position));
    SetText(participantNameText, playerAnswer->PlayerName.value_or(""));
    const LeagueRows::Guess guess = LeagueRows::ReadGuess(*playerAnswer, eve.get());
    // Returns before the option section and the picture's move, so the colour has to be applied
    // here as well.
    if (guess.answers == 0) {
        SetShown(haventGuessedTextObject, true);
        SetShown(leftParticipantGuessText, false);
        SetShown(rightParticipantGuessText, false);
        SetShown(xObject, false);
        RecolorBands(*playerAnswer, isLighter);
        return;
    }
    switch (guess.kind) {
        case GuessKind::Score:
            SetText(leftParticipantGuessText, std::to_string(guess.score->LeftContenderScore));
            SetText(rightParticipantGuessText, std::to_string(guess.score->RightContenderScore));
            CheckSetBold();
            break;
        // The nested podium view draws this guess, so it gets the answer first and then the event.
        case GuessKind::Podium:
            SetShown(backSliceObject, false);
            if (PodiumLeagueParticipant* podium = _podiumParticipant.Get()) {
                podium->SetPlayerAnswer(playerAnswer);
                podium->Init(eve);
            }
            break;
        // Picture and draw text exclude each other: a draw hides the picture and shows the text, a
        // picked side does the reverse.
        case GuessKind::Winner:
            SetShown(leftParticipantGuessText, false);
            SetShown(rightParticipantGuessText, false);
            SetShown(xObject, false);
            SetShown(contenderImageTrans, !guess.draw);
            SetShown(drawTextObject, guess.draw);
            if (guess.picked && guess.picked->IconUrl && contenderImageLoader)
                contenderImageLoader->LoadImage(*guess.picked->IconUrl);
            break;
        default:
            break;
    }
    // Runs for every kind that gets past the switch, not just the winner. Without options the
    // picture's x becomes 100 and its y stays as it was.
    if (guess.ShowsOptions()) {
        SetupOptionSection(guess.leftOption, guess.rightOption, eve);
    } else if (ui::Rect* picture = contenderImageTrans.Get()) {
        picture->anchorOffset = {kLonePictureX, picture->anchorOffset.Get().y};
    }
    RecolorBands(*playerAnswer, isLighter);
}

void Top10ParticipantEntry::CheckSetBold() {
    LeagueRows::CheckSetBold(leftParticipantGuessText.Get(), rightParticipantGuessText.Get());
}

void Top10ParticipantEntry::SetupOptionSection(
    const Entities::Answers::OptionAnswer* leftOptionAnswer,
    const Entities::Answers::OptionAnswer* rightOptionAnswer, const EventPtr& /*eve*/) {
    SetShown(optionsAnswerSection, true);
    SetShown(backSliceObject, false);
    SetText(leftOptionValueText, LeagueRows::OptionValueText(leftOptionAnswer));
    SetText(rightOptionValueText, LeagueRows::OptionValueText(rightOptionAnswer));
    // Set both ways, so a later call that has a right answer shows the text again.
    SetShown(rightOptionValueText, rightOptionAnswer != nullptr);
}

void Top10ParticipantEntry::RecolorBands(const Entities::Answers::PlayerAnswers& playerAnswer,
                                         bool isLighter) {
    auto color =
        LeagueRows::RowColor(playerAnswer, isLighter, lighterBlueColor, lighterNormalColor);
    // No colour from RowColor means the bands keep the one they have.
    if (!color) return;
    for (auto& band : bandsToRecolor)
        if (ui::Image* image = band.Get()) image->color = *color;
    if (ui::Text* left = leftOptionValueText.Get()) left->color = *color;
}

}  // namespace Vornak
