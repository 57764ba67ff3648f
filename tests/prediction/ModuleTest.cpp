/*
 * Exercises what the base Module gives to modules that override nothing: the open flag, the stored
 * entry and the competitor lookup. Init and OnUpdate store the entry, Execute flips the flag, and
 * GetCompetitorByID searches whichever entry was stored last. The state therefore carries over
 * from call to call, and a lookup needs no Execute before it.
 */
#include "prediction/Module.h"

#include <gtest/gtest.h>

#include "PredictionFixtures.h"

namespace Vornak::PredictionTests {
namespace {

// Adds nothing, so what the tests see is the behaviour of Module itself.
class PlainModule final : public Module {};

class ModuleTest : public CanvasTest {
protected:
    PlainModule& Make() { return canvas->AddChild("Module").AddComponent<PlainModule>(); }
};

TEST_F(ModuleTest, ExecuteFlipsIsOpenAndIgnoresTheTime) {
    PlainModule& module = Make();
    EXPECT_FALSE(module.IsOpen);
    module.Execute(0.5f);
    EXPECT_TRUE(module.IsOpen);
    module.Execute(99);
    EXPECT_FALSE(module.IsOpen);
}

TEST_F(ModuleTest, InitAndOnUpdateKeepTheLastEntry) {
    PlainModule& module = Make();
    auto first = MakeEvent({}), second = MakeEvent({});
    IModule& asInterface = module;
    asInterface.Init(first);
    EXPECT_EQ(module.Entry, first);
    asInterface.OnUpdate(second);
    EXPECT_EQ(module.Entry, second);
    // Changes neither the entry nor the open flag in the base.
    asInterface.SetInProgress();
    EXPECT_EQ(module.Entry, second);
    EXPECT_FALSE(module.IsOpen);
}

TEST_F(ModuleTest, GetCompetitorByIdTable) {
    auto lions = MakeCompetitor("cmp-lions"), eagles = MakeCompetitor("cmp-eagles");
    // Has the id of the first lions but is another object. The table compares pointers, so a
    // lookup returning this one would fail.
    auto lionsAgain = MakeCompetitor("cmp-lions", "#000000", "Lions B");
    auto event = MakeEvent({lions, nullptr, eagles, lionsAgain});
    auto noCompetitors = MakeEvent({});
    noCompetitors->Competitors.reset();
    auto question = std::make_shared<Entities::Entries::QuestionEntry>();

    struct Case {
        const char* what;
        std::shared_ptr<Entities::Abstraction::Entry> entry;
        const char* id;
        Entities::Ptr<Entities::Competitor> expected;
    };
    // A null competitor in the list is skipped and does not end the search. An entry that is not
    // an event gives null, just like no entry.
    const Case cases[] = {
        {"left", event, "cmp-lions", lions},
        {"past a missing competitor", event, "cmp-eagles", eagles},
        {"duplicate ids: the first", event, "cmp-lions", lions},
        {"exact case", event, "CMP-LIONS", nullptr},
        {"unknown id", event, "cmp-bears", nullptr},
        {"empty id", event, "", nullptr},
        {"no competitor list", noCompetitors, "cmp-lions", nullptr},
        {"another kind of entry", question, "cmp-lions", nullptr},
        {"no entry", nullptr, "cmp-lions", nullptr},
    };
    PlainModule& module = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One module serves the whole table, because Init replaces the entry of the case before.
        module.Init(c.entry);
        EXPECT_EQ(module.GetCompetitorByID(c.id), c.expected);
    }
}

TEST_F(ModuleTest, ExitOfTheBaseOnlyLogs) {
    PlainModule& module = Make();
    module.Init(MakeEvent({}));
    module.Execute(0);
    IModule& asInterface = module;
    asInterface.Exit();
    EXPECT_TRUE(engine::Log::Contains("not implemented"));
    // The log line is the sole effect checked: after Exit the module is still open and keeps its
    // entry.
    EXPECT_TRUE(module.IsOpen);
    EXPECT_NE(module.Entry, nullptr);
}

}  // namespace
}  // namespace Vornak::PredictionTests
