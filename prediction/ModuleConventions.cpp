/*
 * Gives the pick modules one reading of an event record: its sides, header texts, colours, earlier
 * guess and closed height. Sides go by position in the competitor list, and the id, score and
 * lookup helpers build on that, so a change of order there reaches them all. No state is kept
 * here; the one function that changes a record is the one that starts a score answer. Raw pointers
 * returned are borrowed from the event.
 */
#include "prediction/ModuleConventions.h"

#include <memory>

#include "engine/Log.h"
#include "engine/ui/TextFormat.h"
#include "shell/services/DateManager.h"
#include "shell/services/LanguageManager.h"
#include "shell/ui/MyExtensions.h"

namespace Vornak::ModuleConventions {

namespace {

using engine::ui::TextFormat;

// An event with a single competitor has a left side and a null right one; an empty slot reads as
// null too.
const Competitor* ContenderAt(const EventEntry& event, std::size_t index) {
    if (!event.Competitors || event.Competitors->size() <= index) return nullptr;
    return (*event.Competitors)[index].get();
}

Json::Text IdOf(const Competitor* competitor) {
    return competitor ? competitor->_id : Json::Text{};
}

std::string Capitals(const Json::Text& text) {
    return text ? TextFormat::ToUpperInvariant(*text) : std::string();
}

}  // namespace

const Competitor* LeftContender(const EventEntry& event) {
    return ContenderAt(event, 0);
}

const Competitor* RightContender(const EventEntry& event) {
    return ContenderAt(event, 1);
}

Json::Text LeftContenderId(const EventEntry& event) {
    return IdOf(LeftContender(event));
}

Json::Text RightContenderId(const EventEntry& event) {
    return IdOf(RightContender(event));
}

const Competitor* CompetitorById(const EventEntry& event, const Json::Text& id) {
    if (!event.Competitors) return nullptr;
    for (const auto& competitor : *event.Competitors)
        if (competitor && competitor->_id == id) return competitor.get();
    return nullptr;
}

// Only the tournament's half is put in capitals here; the event's own name is used as the
// translation gives it.
std::string TournamentLine(const EventEntry& event) {
    std::string line = LanguageManager::GetTranslationFrom(&event, "NameKey");
    if (!event.Tournament) return line;
    return line + " - " +
           TextFormat::ToUpperInvariant(
               LanguageManager::GetTranslation(event.Tournament->NameKey()));
}

// The time part comes from the same function as the line shown after a move, so the two cannot
// differ in form.
std::string TimeLine(const EventEntry& event) {
    return LanguageManager::GetTranslationFrom(&event, "LocationKey") + " " +
           ChangedTimeLine(event);
}

std::string ChangedTimeLine(const EventEntry& event) {
    return LanguageManager::GetTranslation("At") + " " + DateManager::FormatTime(event.Date);
}

std::string RibbonName(const Competitor* competitor) {
    return competitor ? Capitals(competitor->Alias) : std::string();
}

std::string CaptionName(const Competitor* competitor) {
    return competitor ? Capitals(competitor->Name) : std::string();
}

// A missing colour goes through the converter as well, which leaves the fallback colour to be
// decided in one place.
engine::ui::Color ContenderColor(const Competitor* competitor) {
    return MyExtensions::ConvertToColor(competitor && competitor->Color ? *competitor->Color : "");
}

engine::ui::Color ContenderColor(const EventEntry& event, const Json::Text& id) {
    return ContenderColor(CompetitorById(event, id));
}

const Entities::Answers::PlayerAnswers* PlayerGuess(const EventEntry& event) {
    if (!event.PlayersAnswers || event.PlayersAnswers->empty()) return nullptr;
    return event.PlayersAnswers->front().get();
}

// Unlike the lookups above, this shares ownership, so the answer can outlive the event's list. An
// empty first slot also gives null.
Entities::Ptr<Entities::Abstraction::Answer> OldMainAnswer(const EventEntry& event) {
    const auto* guess = PlayerGuess(event);
    if (!guess || !guess->Answers || guess->Answers->empty()) return nullptr;
    return guess->Answers->front();
}

// The two kinds are tested differently: a winner id counts as soon as it is present, even if
// empty, while a score's left id must also have text.
bool HasOldAnswer(const Entities::Answers::SimpleWinnerAnswer& answer) {
    return answer.WinnerId.has_value();
}

bool HasOldAnswer(const Entities::Answers::IntegerWinnerAnswer& answer) {
    return answer.LeftContenderId && !answer.LeftContenderId->empty();
}

void StartScoreAnswer(Entities::Answers::IntegerWinnerAnswer& answer, const EventEntry& event,
                      const char* module) {
    // A missing side is only logged. The kind and ids are still written, the absent one as
    // nothing, and without a left id the answer does not count as an earlier guess.
    if (!LeftContender(event) || !RightContender(event))
        engine::Log::Warning("{}: event {} lacks a contender", module, event._id.value_or(""));
    answer.AnswerType = Entities::Enums::AnswerType::IntegerWinner;
    answer.LeftContenderId = LeftContenderId(event);
    answer.RightContenderId = RightContenderId(event);
}

// The result is never null, so callers need no check. A real score is returned as the same object,
// so changes made through it show in the record it came from; the empty one is new on each call.
std::shared_ptr<Entities::Answers::IntegerWinnerAnswer> ScoreOrEmpty(
    const Entities::Ptr<Entities::Abstraction::Answer>& answer, const char* module) {
    auto score = std::dynamic_pointer_cast<Entities::Answers::IntegerWinnerAnswer>(answer);
    if (score) return score;
    engine::Log::Warning("{}: the earlier guess is {}; kept as none", module,
                         answer ? "not a score" : "missing");
    return std::make_shared<Entities::Answers::IntegerWinnerAnswer>();
}

bool FirstGoalIsPodium(const EventEntry& event) {
    if (!event.Goals || event.Goals->empty() || !event.Goals->front()) return false;
    return event.Goals->front()->GoalType == Entities::Enums::GoalType::Podium;
}

// Hot outranks series: a hot series event gets 300, a plain series 200 and any other 225.
float ClosedHeight(bool hot, bool series) {
    if (hot) return kHotClosedHeight;
    return series ? kSeriesClosedHeight : kClosedHeight;
}

// The match is exact, so a screen 1126 pixels wide does not get these sizes.
bool UsesWideScreenHotSizes(int screenWidth) {
    return screenWidth == 1125 || screenWidth == 1440;
}

}  // namespace Vornak::ModuleConventions
