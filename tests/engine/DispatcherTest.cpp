/*
 * Checks when and where work handed to a runtime's dispatcher runs. Post queues a callable and
 * PostRoutine queues a coroutine factory tied to a host component; both may be called from another
 * thread, and the queue is emptied on the stepping thread during Step. Results come back through
 * locals captured by reference, so the tests step, and join their workers, before reading them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Journal.h"

using namespace engine;
using enginetest::Journal;
using ::testing::ElementsAre;

namespace {

TEST(Dispatcher, WorkRunsAtTheStartOfTheNextFrameAndWhatItQueuesWaitsAFrame) {
    Log::SetConsole(false);
    Runtime rt;
    Journal j;
    rt.Hook(FramePhase::Input).Add([&] { j.Add("input"); });
    rt.Hook(FramePhase::Starts).Add([&] { j.Add("start"); });
    rt.Dispatch().Post([&] {
        j.Add(std::string("work in ") + ToString(rt.Phase()));
        rt.Dispatch().Post([&] { j.Add("requeued"); });
    });
    // An exception ends only the item that threw it: it is logged, and the next item in the queue
    // still runs in the same frame.
    rt.Dispatch().Post([] { throw std::runtime_error("queued broke"); });
    rt.Dispatch().Post([&] { j.Add("after the failure"); });
    Log::ClearRing();
    rt.Step();
    EXPECT_THAT(j.Take(), ElementsAre("input", "work in Dispatch", "after the failure", "start"));
    EXPECT_TRUE(Log::Contains("Exception in queued work: queued broke"));
    EXPECT_EQ(rt.Dispatch().Pending(), 1u);
    rt.Step();
    EXPECT_THAT(j.Take(), ElementsAre("input", "requeued", "start"));
}

TEST(Dispatcher, TakesWorkFromManyThreadsInEachThreadsOrder) {
    Runtime rt;
    constexpr int kThreads = 8, kEach = 500;
    // Needs no lock, because the posted callables that fill it run inside Step on the main thread,
    // whichever thread posted them.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<bool> offMain{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            if (!IsMainThread()) offMain = true;
            for (int i = 0; i < kEach; ++i)
                rt.Dispatch().Post([&seen, t, i] { seen[t].push_back(i); });
        });
    // The main thread keeps stepping while the workers post.
    std::size_t total = 0;
    // All the work is 8 * 500 = 4000 items. The frame limit makes a lost item fail the test
    // instead of hanging it.
    for (int frame = 0; frame < 10000 && total < kThreads * kEach; ++frame) {
        rt.Step();
        total = 0;
        for (auto& s : seen) total += s.size();
    }
    for (auto& w : workers) w.join();
    // Takes whatever was posted after the loop's last step, should the loop have ended at its
    // frame limit.
    rt.Step();
    EXPECT_TRUE(offMain);
    EXPECT_TRUE(IsMainThread());
    for (auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(s[i], i);
    }
}

TEST(Dispatcher, StartsRoutinesOnTheMainThreadIfTheHostLives) {
    Runtime rt;
    struct Host : Component {};
    Node& n = rt.CreateHiddenNode("N");
    Ref<Component> host(n.AddComponent<Host>());
    Node& gone = rt.CreateHiddenNode("Gone");
    Ref<Component> goneHost(gone.AddComponent<Host>());
    Journal j;
    // The journal is a parameter, not a capture: a coroutine's frame keeps its parameters, while
    // captures live in the lambda object.
    auto routine = [](Journal& j) -> Routine {
        j.Add(IsMainThread() ? "started on main" : "started elsewhere");
        co_await Wait::NextFrame();
        j.Add("resumed");
    };
    std::thread worker([&] {
        rt.Dispatch().PostRoutine(host, "fetch", [&j, routine] { return routine(j); });
        rt.Dispatch().PostRoutine(goneHost, "fetch", [&j, routine] { return routine(j); });
    });
    worker.join();
    // Destroyed after its routine was posted, so the host has to be checked when the item runs,
    // not when it is queued.
    Destroy(&gone);
    rt.Step();
    EXPECT_THAT(j.Take(), ElementsAre("started on main"));
    EXPECT_EQ(host->RoutineCount(), 1u);
    rt.Step();
    EXPECT_THAT(j.Take(), ElementsAre("resumed"));
    EXPECT_EQ(host->RoutineCount(), 0u);
}

}  // namespace
