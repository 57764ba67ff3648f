/*
 * Runs WorkFlowManager on fake operations that write their calls into one list, then compares the
 * whole list with the expected order. An operation runs to its end and is asked for its result;
 * success starts the next one, while a failure or an exception calls OnBreak on that operation and
 * ends the flow. The flow is a routine on a host component, so it moves on as frames run and stops
 * when the host is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "shell/startup/WorkFlowManager.h"

namespace Vornak {
namespace {

using Calls = std::vector<std::string>;

// An operation that takes one frame and then succeeds, fails or throws.
class FakeOperation : public IWorkFlowOperation {
public:
    enum Outcome { Ok, Fail, Throw };
    FakeOperation(std::string name, Outcome outcome, Calls& calls)
        : name_(std::move(name)), outcome_(outcome), calls_(calls) {}

    engine::Routine Execute() override {
        calls_.push_back(name_ + ".Execute");
        co_await engine::Wait::NextFrame();
        // Thrown after the wait, so the exception comes from a resumed routine and not from the
        // call that started it. Neither ".Ended" nor ".WasSuccessfull" is written in that case.
        if (outcome_ == Throw) throw std::runtime_error("broken operation");
        calls_.push_back(name_ + ".Ended");
    }
    bool WasSuccessfull() override {
        calls_.push_back(name_ + ".WasSuccessfull");
        return outcome_ == Ok;
    }
    void OnBreak() override { calls_.push_back(name_ + ".OnBreak"); }

private:
    std::string name_;
    Outcome outcome_;
    // Held by reference, so the list must outlive the operation.
    Calls& calls_;
};

class Host : public engine::Component {};

class WorkFlowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::ClearRing();
        host = &runtime.CreateHiddenNode("Host").AddComponent<Host>();
    }
    Calls Run(std::vector<FakeOperation::Outcome> outcomes) {
        Calls calls;
        System::WorkFlowManager manager(*host);
        System::WorkFlowManager::Operations operations;
        for (std::size_t i = 0; i < outcomes.size(); ++i)
            operations.push_back(
                std::make_shared<FakeOperation>("op" + std::to_string(i + 1), outcomes[i], calls));
        manager.SetOperations(operations);
        manager.Start();
        // Ten frames leave room to spare: the longest case has four operations that wait one frame
        // each, so the list is final when it is returned.
        runtime.RunFrames(10);
        return calls;
    }

    engine::Runtime runtime;
    Host* host = nullptr;
};

TEST_F(WorkFlowManagerTest, OperationsRunInTurnAndTheFirstFailureBreaks) {
    using O = FakeOperation;
    struct Case {
        std::vector<O::Outcome> outcomes;
        Calls expected;
    } cases[] = {
        {{O::Ok, O::Ok},
         {"op1.Execute", "op1.Ended", "op1.WasSuccessfull", "op2.Execute", "op2.Ended",
          "op2.WasSuccessfull"}},
        {{O::Ok, O::Ok, O::Fail, O::Ok},
         {"op1.Execute", "op1.Ended", "op1.WasSuccessfull", "op2.Execute", "op2.Ended",
          "op2.WasSuccessfull", "op3.Execute", "op3.Ended", "op3.WasSuccessfull", "op3.OnBreak"}},
        {{O::Fail, O::Ok}, {"op1.Execute", "op1.Ended", "op1.WasSuccessfull", "op1.OnBreak"}},
        // A throwing operation breaks too, so the app never hangs on "/loading".
        {{O::Throw, O::Ok}, {"op1.Execute", "op1.OnBreak"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.outcomes), c.expected);
}

TEST_F(WorkFlowManagerTest, EmptyListLogsAndRunsNothing) {
    EXPECT_TRUE(Run({}).empty());
    EXPECT_TRUE(engine::Log::Contains("No operations were set."));
    // No routine is left waiting on the host after an empty list.
    EXPECT_EQ(host->RoutineCount(), 0u);
}

TEST_F(WorkFlowManagerTest, TheFlowStopsWithItsHost) {
    Calls calls;
    System::WorkFlowManager manager(*host);
    manager.SetOperations({std::make_shared<FakeOperation>("op1", FakeOperation::Ok, calls)});
    manager.Start();
    engine::Destroy(&host->GetNode());
    runtime.RunFrames(3);
    // Being stopped is not treated as a failure: the operation had started, but neither its end
    // nor OnBreak follows.
    EXPECT_EQ(calls, Calls{"op1.Execute"});
}

}  // namespace
}  // namespace Vornak
