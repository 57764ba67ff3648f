/*
 * Builds a Dashboard object tree in memory and writes it out as JSON text. MakeDashboardText fills
 * the list with events from MakeEvent, which in turn takes its teams from MakeCompetitor, and then
 * appends the shake entries. Values come from the running index or are constants, with no clock or
 * random source, so the same event count gives the same records on each run.
 */
#pragma once
// A large dashboard reply built from records, for the reading and writing
// benchmarks.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/entities/Dashboard.h"
#include "backend/entities/QuizEntry.h"

namespace Vornak::BenchData {

using namespace Vornak::Entities;

// "stem" + i + tail; built by appending, which g++ 12 does not misread as
// an overlapping copy the way it does `"literal" + std::to_string(i)`.
inline std::string Numbered(std::string_view stem, int i, std::string_view tail = {}) {
    std::string text(stem);
    text += std::to_string(i);
    text += tail;
    return text;
}

inline Ptr<Competitor> MakeCompetitor(int i) {
    auto c = std::make_shared<Competitor>();
    c->_id = Numbered("competitor-", i);
    c->Name = Numbered("Team number ", i);
    // Aliases repeat every 100 teams while ids do not: team 205 gets "T5".
    c->Alias = Numbered("T", i % 100);
    c->IconUrl = Numbered("https://static.example.com/icons/team-", i, ".png");
    c->Color = "#a0b0c0";
    return c;
}

inline Ptr<Abstraction::Entry> MakeEvent(int i) {
    auto e = std::make_shared<Entries::EventEntry>();
    e->_id = Numbered("event-", i);
    e->Date =
        DateTime::FromParts(2024, 1 + i % 12, 1 + i % 28, i % 24, 0, 0, Json::DateTimeKind::Utc);
    e->NameKey = Numbered("event_name_", i);
    e->LocationKey = Numbered("stadium_", i % 40);
    e->LightningEnergy = 5;
    e->Tournament = std::make_shared<Tournament>();
    // Each event has a Tournament object of its own, but only 20 different ids occur, so events 3
    // and 23 carry equal tournament data.
    e->Tournament->_id = Numbered("tournament-", i % 20);
    e->Tournament->NameKey = Numbered("tournament_", i % 20);
    // Event i takes teams 2i and 2i + 1, so no team plays in two events: event 3 has teams 6 and
    // 7.
    e->Competitors = std::vector<Ptr<Competitor>>{MakeCompetitor(2 * i), MakeCompetitor(2 * i + 1)};
    auto winner = std::make_shared<Goals::SimpleWinnerGoal>();
    winner->_id = Numbered("goal-w-", i);
    winner->IsMain = true;
    winner->HasDraw = true;
    auto option = std::make_shared<Goals::OptionGoal>();
    option->_id = Numbered("goal-o-", i);
    option->OptionNameKey = "corners";
    option->ValueKeys = std::vector<Text>{"few", "some", "many"};
    e->Goals = std::vector<Ptr<Abstraction::Goal>>{winner, option};
    auto guess = std::make_shared<Answers::PlayerAnswers>();
    // The same id as MakeDashboardText gives the dashboard; change both together.
    guess->DashboardId = "dashboard-1";
    guess->EventId = *e->_id;
    auto pick = std::make_shared<Answers::SimpleWinnerAnswer>();
    // An answer carries the id of the goal it answers, and its pick is a value that goal or event
    // offers: here the first competitor, below the key "many".
    pick->_id = winner->_id;
    pick->WinnerId = (*e->Competitors)[0]->_id;
    auto value = std::make_shared<Answers::OptionAnswer>();
    value->_id = option->_id;
    value->ValueKey = "many";
    guess->Answers = std::vector<Ptr<Abstraction::Answer>>{pick, value};
    e->PlayersAnswers = std::vector<Ptr<Answers::PlayerAnswers>>{guess};
    std::vector<Ptr<OddsV2>> odds;
    for (int k = 0; k < 3; ++k) {
        auto row = std::make_shared<OddsV2>();
        // Three rows for two competitors: event 3 gets teams 6, 7 and 8 with counts 3, 103 and
        // 203, and team 8 belongs to event 4.
        row->CompetitorId = Numbered("competitor-", 2 * i + k);
        row->Count = 100 * k + i;
        odds.push_back(row);
    }
    e->OddsV2 = std::move(odds);
    auto bundle = std::make_shared<TranslationsBundle<Text>>();
    auto name = std::make_shared<Translation<Text>>();
    name->FieldName = "NameKey";
    // The field starts without a value, so it needs one before Set can be called through it.
    name->Translations.emplace();
    name->Translations->Set("en", "Final of the cup");
    name->Translations->Set("pt-BR", "Final da taça");
    bundle->Translations = std::vector<Ptr<Translation<Text>>>{name};
    e->TranslationsBundle = bundle;
    return e;
}

// A dashboard of `events` event entries and a tail of shake entries, as the
// back end sends it (type names off).
inline std::string MakeDashboardText(int events = 600) {
    Dashboard d;
    d._id = "dashboard-1";
    d.Version = 77;
    d.Player = std::make_shared<Player>();
    d.Player->Name = "Benchmark";
    d.Player->TokenSession = "token";
    // Gives the list a value before the first push_back; with zero events it still receives the
    // shake entries.
    d.Entries.emplace();
    for (int i = 0; i < events; ++i) d.Entries->push_back(MakeEvent(i));
    // These come after all the events, so the default call writes 650 entries of two kinds in one
    // list.
    for (int i = 0; i < 50; ++i) {
        auto shake = std::make_shared<Entries::ShakeEntry>();
        shake->_id = Numbered("shake-", i);
        shake->DashboardIds = std::vector<Text>{"a", "b", "c"};
        d.Entries->push_back(shake);
    }
    return Json::Write(d, Json::WriteSettings{});
}

}  // namespace Vornak::BenchData
