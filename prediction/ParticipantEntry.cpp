/*
 * Fills one row of a league list from a player's answers and the event they belong to. LeagueRows
 * turns the answers into a Guess, and its kind decides whether scores, a competitor's picture or
 * the podium block carries the row. Points and the row colour follow, then either the option
 * section or the draw text, again chosen from the same Guess.
 */
#include "prediction/ParticipantEntry.h"

#include <string>

#include "engine/Node.h"
#include "prediction/CardHeights.h"
#include "prediction/LeagueRows.h"

namespace Vornak {

namespace ui = engine::ui;
using LeagueRows::GuessKind;
using LeagueRows::SetShown;
using LeagueRows::SetText;

void ParticipantEntry::SetupParticipant(const PlayerAnswersPtr& playerAnswer, const EventPtr& eve,
                                        bool isLighter) {
    // Without an answer the row stays exactly as it was, so the caller must not expect it to be
    // emptied.
    if (!playerAnswer) return;
    SetText(participantPositionText, std::to_string(playerAnswer->Position));
    SetText(participantNameText, playerAnswer->PlayerName.value_or(""));
    const LeagueRows::Guess guess = LeagueRows::ReadGuess(*playerAnswer, eve.get());
    if (guess.answers > 0) {
        const bool podium = guess.kind == GuessKind::Podium;
        SetShown(RegularGuess, !podium);
        SetShown(PodiumGuess, podium);
        // The score is read without a check of its own, so a Guess of kind Score must carry one.
        if (guess.kind == GuessKind::Score) {
            SetText(leftParticipantGuessText, std::to_string(guess.score->LeftContenderScore));
            SetText(rightParticipantGuessText, std::to_string(guess.score->RightContenderScore));
        } else if (guess.kind == GuessKind::Winner) {
            // A winner guess has no scores, so both texts make way for the picture, which a draw
            // hides too because no side was picked.
            SetShown(leftParticipantGuessText, false);
            SetShown(rightParticipantGuessText, false);
            SetShown(contenderImageTrans, !guess.draw);
            if (ImageLoader* loader = contenderImageLoader.Get();
                loader && guess.picked && guess.picked->IconUrl)
                loader->LoadImage(*guess.picked->IconUrl);
        } else if (podium) {
            if (PodiumLeagueParticipant* p = podiumParticipant.Get()) {
                p->SetPlayerAnswer(playerAnswer);
                p->Init(eve);
            }
        }
        CheckSetBold();
    } else {
        SetShown(RegularGuess, false);
        SetShown(PodiumGuess, true);
        SetText(leftParticipantGuessText, "");
        SetText(rightParticipantGuessText, "");
    }
    SetText(participantPointsText, "+" + std::to_string(playerAnswer->Precision));
    const auto color =
        LeagueRows::RowColor(*playerAnswer, isLighter, lighterBlueColor, lighterNormalColor);
    // Without a row colour the images keep the colour they have; with one, the option images below
    // take the same.
    if (color)
        if (ui::Image* image = internalImage.Get()) image->color = *color;
    // Options win over the draw text: a guess that shows options never reaches the second branch,
    // even if it is a draw.
    if (guess.ShowsOptions()) {
        SetupOptionSection(guess.leftOption, guess.rightOption, eve);
        if (color) {
            if (ui::Image* image = leftOptionImage.Get()) image->color = *color;
            if (ui::Image* image = rightOptionImage.Get()) image->color = *color;
        }
    } else if (guess.draw) {
        SetShown(xText, false);
        SetShown(drawIndicationText, true);
    }
}

// Runs once the guess texts are filled, since it hands over only the two texts and not the guess
// itself.
void ParticipantEntry::CheckSetBold() {
    LeagueRows::CheckSetBold(leftParticipantGuessText.Get(), rightParticipantGuessText.Get());
}

void ParticipantEntry::SetupOptionSection(const Entities::Answers::OptionAnswer* leftOptionAnswer,
                                          const Entities::Answers::OptionAnswer* rightOptionAnswer,
                                          const EventPtr& eve) {
    SetShown(optionsAnswerSection, true);
    // Only a row with options gets this height; other rows keep the one they had.
    if (ui::Rect* rect = rectTrans.Get()) CardHeights::SetHeight(*rect, kHeightWithOptions);
    // Options are numbered from 1 here, so the left side is option 1 and the right side option 2.
    SetText(leftOptionNameText, LeagueRows::OptionNameText(eve.get(), 1));
    SetText(leftOptionValueText, LeagueRows::OptionValueText(leftOptionAnswer));
    const bool right = rightOptionAnswer != nullptr;
    SetText(rightOptionNameText, right ? LeagueRows::OptionNameText(eve.get(), 2) : "");
    SetText(rightOptionValueText, LeagueRows::OptionValueText(rightOptionAnswer));
    if (ui::Image* image = rightOptionImage.Get()) image->GetNode().SetActive(right);
}

}  // namespace Vornak
