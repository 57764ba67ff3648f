#pragma once
// Events built in a line for the prediction modules' tests, and a canvas on the
// manual clock to put module views on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/entities/Entry.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "shell/core/AppState.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/TestServices.h"

namespace Vornak::PredictionTests {

namespace E = Entities;
using E::Entries::EventEntry;

inline E::Ptr<E::Competitor> MakeCompetitor(std::string id, std::string color = "#FFFFFF",
                                            std::string name = "") {
    auto c = std::make_shared<E::Competitor>();
    c->_id = std::move(id);
    c->Color = std::move(color);
    c->Name = name.empty() ? *c->_id : name;
    c->Alias = c->Name;
    return c;
}

inline E::Ptr<E::OddsV2> Row(Json::Text competitorId, int count) {
    auto row = std::make_shared<E::OddsV2>();
    row->CompetitorId = std::move(competitorId);
    row->Count = count;
    return row;
}

inline std::shared_ptr<EventEntry> MakeEvent(std::vector<E::Ptr<E::Competitor>> competitors) {
    auto e = std::make_shared<EventEntry>();
    e->_id = "evt";
    e->Competitors = std::move(competitors);
    auto goal = std::make_shared<E::Goals::SimpleWinnerGoal>();
    goal->IsMain = true;
    e->Goals = std::vector<E::Ptr<E::Abstraction::Goal>>{goal};
    return e;
}

// The event's first goal becomes a podium; with `places` the player's guess
// puts those competitors first, second and third.
inline void MakePodium(EventEntry& e, std::vector<std::string> places) {
    e.Goals = std::vector<E::Ptr<E::Abstraction::Goal>>{std::make_shared<E::Goals::PodiumGoal>()};
    if (places.empty()) return;
    auto answer = std::make_shared<E::Answers::PodiumAnswer>();
    answer->WinnersIds.emplace();
    for (auto& id : places) answer->WinnersIds->push_back(id);
    auto guess = std::make_shared<E::Answers::PlayerAnswers>();
    guess->Answers = std::vector<E::Ptr<E::Abstraction::Answer>>{answer};
    e.PlayersAnswers = std::vector<E::Ptr<E::Answers::PlayerAnswers>>{guess};
}

// The entry's own texts of its fields, in English.
inline void SetOwnTexts(E::Abstraction::Entry& entry,
                        std::vector<std::pair<std::string, std::string>> fields) {
    entry.TranslationsBundle = std::make_shared<E::TranslationsBundle<Json::Text>>();
    entry.TranslationsBundle->Translations.emplace();
    for (auto& [field, text] : fields) {
        auto t = std::make_shared<E::Translation<Json::Text>>();
        t->FieldName = field;
        t->Translations.emplace();
        t->Translations->Set("en", text);
        entry.TranslationsBundle->Translations->push_back(t);
    }
}

// A canvas on the manual clock, English stored as the language.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppState::Reset();
        TestServices::Install()->SetString(LanguageManager::kLanguageKey, "en");
        canvas = &runtime.CreateHiddenNode("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
    }
    void TearDown() override {
        engine::Screen::Reset();
        AppState::Reset();
    }

    engine::Runtime runtime;
    engine::Node* canvas = nullptr;
};

}  // namespace Vornak::PredictionTests
