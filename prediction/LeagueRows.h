#pragma once
// What the league rows of both cards agree on: how a participant's answers
// read (the main guess, its options), which row is the player's own, the row
// colours, the bold higher score, the option value texts, the row heights and
// the sections' height tween. Main thread only (the term dictionary, the held
// dashboard and the views).
#include <memory>
#include <optional>
#include <string>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"
#include "engine/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace Vornak::LeagueRows {

using Entities::Answers::PlayerAnswers;

enum class GuessKind { None, Score, Winner, Podium, Other };

// A participant's guess as the rows show it.
struct Guess {
    GuessKind kind = GuessKind::None;
    const Entities::Answers::IntegerWinnerAnswer* score = nullptr;
    const Entities::Answers::SimpleWinnerAnswer* winner = nullptr;
    // The side the winner guess names; null for a draw (neither side's id).
    const Entities::Competitor* picked = nullptr;
    bool draw = false;
    // Answers[1] and Answers[2], when present and option answers.
    const Entities::Answers::OptionAnswer* leftOption = nullptr;
    const Entities::Answers::OptionAnswer* rightOption = nullptr;
    std::size_t answers = 0;

    // Options are shown for a guess that is not a draw and has answers
    // beyond the main one.
    bool ShowsOptions() const { return !draw && answers > 1; }
};

Guess ReadGuess(const PlayerAnswers& participant, const Entities::Entries::EventEntry* event);

// The participant's DashboardId is the held dashboard's _id.
bool IsOwnRow(const PlayerAnswers& participant);
// The own row's colour, else the lighter row's, else none (the row keeps its own).
std::optional<engine::ui::Color> RowColor(const PlayerAnswers& participant, bool isLighter,
                                          engine::ui::Color lighterBlue,
                                          engine::ui::Color lighterNormal);

// The higher of the two whole numbers shown is bold, the other not; neither
// on a tie or when one does not read as a number.
void CheckSetBold(engine::ui::Text* left, engine::ui::Text* right);

// The term "[Option_Value]" + the answer's ValueKey; "" without an answer.
std::string OptionValueText(const Entities::Answers::OptionAnswer* answer);
// The term of the option name of the event's goal at `index`; "" when that
// goal is missing or not an option.
std::string OptionNameText(const Entities::Entries::EventEntry* event, std::size_t index);

// A top-ten row: 100 for a podium guess, 85 for any other (none included).
float Top10RowHeight(const PlayerAnswers* participant);
// A result row: 110 with at most one answer, 170 with options.
float ResultRowHeight(const PlayerAnswers* participant);

// The view shows or hides its node.
template <class T>
void SetShown(const engine::Ref<T>& view, bool shown) {
    if (T* v = view.Get()) {
        if constexpr (std::is_same_v<T, engine::Node>)
            v->SetActive(shown);
        else
            v->GetNode().SetActive(shown);
    }
}

// Sets a text when the view is there.
void SetText(const engine::Ref<engine::ui::Text>& text, std::string value);

}  // namespace Vornak::LeagueRows
