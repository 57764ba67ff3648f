#pragma once
// What the main pick modules (winner, score, series) and the crowd shares
// agree on: which competitor is left and right, the header texts, the
// contender texts and colours, when a pick counts as an earlier guess, and
// the hot sizes. Pure functions over the records; main thread (they read the
// term dictionary).
#include <memory>
#include <string>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"
#include "engine/ui/Color.h"

namespace Vornak::ModuleConventions {

using Entities::Competitor;
using Entities::Entries::EventEntry;

// ---- sides: Competitors[0] is the left contender, Competitors[1] the right
const Competitor* LeftContender(const EventEntry& event);
const Competitor* RightContender(const EventEntry& event);
// The contender's _id, or nothing when the event lacks that side.
Json::Text LeftContenderId(const EventEntry& event);
Json::Text RightContenderId(const EventEntry& event);
// The first competitor of the event whose _id is `id`; null when none has it.
const Competitor* CompetitorById(const EventEntry& event, const Json::Text& id);

// ---- header texts
// The event's own "NameKey" + " - " + its tournament's name in capitals (the
// event's name alone when it has no tournament).
std::string TournamentLine(const EventEntry& event);
// The event's own "LocationKey" + " " + "At" + " " + its start time.
std::string TimeLine(const EventEntry& event);
// After the start time moved: "At" + " " + the new time, without the place.
std::string ChangedTimeLine(const EventEntry& event);

// ---- contenders
// The ribbon's name: the Alias in capitals (invariant); "" when absent.
std::string RibbonName(const Competitor* competitor);
// The picture's caption: the Name in capitals (invariant); "" when absent.
std::string CaptionName(const Competitor* competitor);
// The competitor's HTML colour; red when it does not read or there is none.
engine::ui::Color ContenderColor(const Competitor* competitor);
// The colour of the first competitor of the event with that _id (red when none).
engine::ui::Color ContenderColor(const EventEntry& event, const Json::Text& id);

// ---- the player's earlier guess
// PlayersAnswers[0], when the event has one.
const Entities::Answers::PlayerAnswers* PlayerGuess(const EventEntry& event);
// The first answer of the earlier guess (what the card hands the main module
// as its old answer); null when there is none.
Entities::Ptr<Entities::Abstraction::Answer> OldMainAnswer(const EventEntry& event);
// A winner pick counts as sent once it names a winner; a score pick once it
// names its left contender.
bool HasOldAnswer(const Entities::Answers::SimpleWinnerAnswer& answer);
bool HasOldAnswer(const Entities::Answers::IntegerWinnerAnswer& answer);
// A score or series pick's answer at set-up: its kind and both contenders'
// ids (logged under `module`'s name when the event lacks one).
void StartScoreAnswer(Entities::Answers::IntegerWinnerAnswer& answer, const EventEntry& event,
                      const char* module);
// The earlier guess of a score or series module as a score; an empty one,
// logged under `module`'s name, when it is missing or of another kind.
std::shared_ptr<Entities::Answers::IntegerWinnerAnswer> ScoreOrEmpty(
    const Entities::Ptr<Entities::Abstraction::Answer>& answer, const char* module);

// ---- goals
// The event's first goal is a podium.
bool FirstGoalIsPodium(const EventEntry& event);

// ---- hot events
inline constexpr float kClosedHeight = 225, kHotClosedHeight = 300;
inline constexpr float kSeriesClosedHeight = 200;
// The closed height of a winner or score module (`series` for the series module).
float ClosedHeight(bool hot, bool series = false);
// The winner and score modules have their own hot sizes, with both pictures at
// the closed y 0, on screens exactly 1125 or 1440 pixels wide.
bool UsesWideScreenHotSizes(int screenWidth);

}  // namespace Vornak::ModuleConventions
