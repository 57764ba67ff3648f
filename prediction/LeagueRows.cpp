/*
 * Reads a participant's answers into what a league row shows, and picks that row's colour, bold
 * text and height. The first answer decides the kind of guess and the next two are its options, so
 * the guess and both height rules depend on the order of the answers. Nothing is kept between
 * calls, and a missing list, answer, goal or text view gives a null, a default or no action.
 */
#include "prediction/LeagueRows.h"

#include <charconv>

#include "engine/Log.h"
#include "engine/Node.h"
#include "prediction/ModuleConventions.h"
#include "shell/core/Faces.h"
#include "shell/services/LanguageManager.h"

namespace Vornak::LeagueRows {

namespace ui = engine::ui;
using namespace Entities::Answers;

namespace {

constexpr float kTop10Row = 85, kTop10PodiumRow = 100;
constexpr float kResultRow = 110, kResultRowWithOptions = 170;

// Null stands for a missing list, an index past its end and an empty slot alike. The pointer is
// borrowed from the participant.
const Entities::Abstraction::Answer* AnswerAt(const PlayerAnswers& participant, std::size_t i) {
    if (!participant.Answers || i >= participant.Answers->size()) return nullptr;
    return (*participant.Answers)[i].get();
}

// The whole text must be the number: "12" reads as 12 and "-3" as -3, but an empty text, "12 " or
// a value too big for int gives nothing.
std::optional<int> WholeNumber(const ui::Text* text) {
    if (!text) return std::nullopt;
    const std::string& s = text->GetText();
    int value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

void SetBold(ui::Text* text, bool bold) {
    if (text) text->fontStyle = bold ? ui::FontStyle::Bold : ui::FontStyle::Normal;
}

}  // namespace

// The pointers in the result belong to the participant and the event, so it must not outlive them.
// With no main answer the kind stays None, though the count is already filled.
Guess ReadGuess(const PlayerAnswers& participant, const Entities::Entries::EventEntry* event) {
    Guess guess;
    guess.answers = participant.Answers ? participant.Answers->size() : 0;
    const auto* main = AnswerAt(participant, 0);
    if (!main) return guess;
    guess.leftOption = dynamic_cast<const OptionAnswer*>(AnswerAt(participant, 1));
    guess.rightOption = dynamic_cast<const OptionAnswer*>(AnswerAt(participant, 2));
    if ((guess.score = dynamic_cast<const IntegerWinnerAnswer*>(main))) {
        guess.kind = GuessKind::Score;
    } else if (dynamic_cast<const PodiumAnswer*>(main)) {
        guess.kind = GuessKind::Podium;
    } else if ((guess.winner = dynamic_cast<const SimpleWinnerAnswer*>(main))) {
        guess.kind = GuessKind::Winner;
        if (event) {
            // A side without an _id is skipped, so a guess that names no winner cannot match it.
            for (const auto* side : {ModuleConventions::LeftContender(*event),
                                     ModuleConventions::RightContender(*event)})
                if (side && side->_id && side->_id == guess.winner->WinnerId) guess.picked = side;
        }
        guess.draw = guess.picked == nullptr;
    } else {
        guess.kind = GuessKind::Other;
    }
    return guess;
}

// An empty id on the held dashboard matches no row, not even one whose DashboardId is empty too.
bool IsOwnRow(const PlayerAnswers& participant) {
    auto dashboard = Faces::Game().HeldDashboard();
    return dashboard && dashboard->_id && !dashboard->_id->empty() &&
           participant.DashboardId == dashboard->_id;
}

std::optional<ui::Color> RowColor(const PlayerAnswers& participant, bool isLighter,
                                  ui::Color lighterBlue, ui::Color lighterNormal) {
    if (IsOwnRow(participant)) return lighterBlue;
    if (isLighter) return lighterNormal;
    return std::nullopt;
}

// Both texts are set each time, so an earlier bold is cleared: 3 and 1 embolden the left, 2 and 2
// neither.
void CheckSetBold(ui::Text* left, ui::Text* right) {
    auto l = WholeNumber(left), r = WholeNumber(right);
    const bool compare = l && r && *l != *r;
    SetBold(left, compare && *l > *r);
    SetBold(right, compare && *r > *l);
}

std::string OptionValueText(const OptionAnswer* answer) {
    if (!answer) return "";
    return LanguageManager::GetTranslation(std::string(Entities::KeyPrefixes::OptionValue) +
                                           answer->ValueKey.value_or(""));
}

// A null goal inside the list fails the cast and also gives an empty text.
std::string OptionNameText(const Entities::Entries::EventEntry* event, std::size_t index) {
    if (!event || !event->Goals || index >= event->Goals->size()) return "";
    auto* goal = dynamic_cast<const Entities::Goals::OptionGoal*>((*event->Goals)[index].get());
    return goal ? LanguageManager::GetTranslation(goal->OptionNameKey()) : "";
}

float Top10RowHeight(const PlayerAnswers* participant) {
    const auto* main = participant ? AnswerAt(*participant, 0) : nullptr;
    return dynamic_cast<const PodiumAnswer*>(main) ? kTop10PodiumRow : kTop10Row;
}

float ResultRowHeight(const PlayerAnswers* participant) {
    const std::size_t answers =
        participant && participant->Answers ? participant->Answers->size() : 0;
    return answers <= 1 ? kResultRow : kResultRowWithOptions;
}

void SetText(const engine::Ref<ui::Text>& text, std::string value) {
    if (ui::Text* t = text.Get()) t->SetText(std::move(value));
}

}  // namespace Vornak::LeagueRows
