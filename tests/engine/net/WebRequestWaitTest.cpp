#include <gtest/gtest.h>

#include <optional>

#include "LoopbackServer.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/net/WebRequestPump.h"
#include "engine/net/WebRequestWait.h"

using namespace engine;
using namespace std::chrono_literals;
using nettest::LoopbackServer;

namespace {

// Records what its routines saw.
class Fetcher : public Component {
public:
    std::string url;
    std::optional<std::string> text;
    std::optional<std::string> ownedText;
    bool resumed = false;

    Routine Fetch() {
        WebRequest request = WebRequest::Get(url);
        WebRequest& done = co_await request;
        resumed = true;
        text = done.IsNetworkError() ? "error: " + done.Error() : done.Text();
    }
    Routine FetchOwned() {
        WebRequest reply = co_await WebRequest::Get(url);
        ownedText = reply.Text();
    }
};

class WebRequestWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        server.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server.AddStream("/stream");
        server.Start();
        fetcher = &runtime.CreateHiddenNode("fetcher").AddComponent<Fetcher>();
        runtime.Step();  // awake and enabled
    }

    // Frames on the manual clock while the network moves in real time.
    template <class Pred>
    bool StepUntil(Pred done) {
        auto end = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            runtime.Step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    LoopbackServer server;
    Runtime runtime;
    Fetcher* fetcher = nullptr;
};

}  // namespace

TEST_F(WebRequestWaitTest, RoutineResumesWithTheFinishedRequest) {
    fetcher->url = server.Url("/hello");
    fetcher->StartRoutine(fetcher->Fetch());
    fetcher->StartRoutine(fetcher->FetchOwned());
    EXPECT_TRUE(WebRequestPump::Attached(runtime));
    EXPECT_EQ(WebRequest::ActiveCount(), 2u);
    ASSERT_TRUE(StepUntil([&] { return fetcher->text && fetcher->ownedText; }));
    EXPECT_EQ(*fetcher->text, "hello");
    EXPECT_EQ(*fetcher->ownedText, "hello");
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequestWaitTest, RefusedRequestResumesWithItsError) {
    fetcher->url = "ftp://127.0.0.1/x";
    fetcher->StartRoutine(fetcher->Fetch());
    ASSERT_TRUE(StepUntil([&] { return fetcher->text.has_value(); }));
    EXPECT_EQ(*fetcher->text, "error: Refused address: only https, or http to this machine");
}

TEST_F(WebRequestWaitTest, StoppingTheRoutineAbortsTheTransfer) {
    fetcher->url = server.Url("/stream");
    RoutineHandle handle = fetcher->StartRoutine(fetcher->Fetch());
    ASSERT_TRUE(StepUntil([&] { return server.streaming.load(); }));
    fetcher->StopRoutine(handle);
    runtime.Step();
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
    EXPECT_TRUE(StepUntil([&] { return server.clientGone.load(); }));
    EXPECT_FALSE(fetcher->resumed);
}

TEST_F(WebRequestWaitTest, DestroyingTheOwnerAbortsTheTransfer) {
    fetcher->url = server.Url("/stream");
    fetcher->StartRoutine(fetcher->Fetch());
    ASSERT_TRUE(StepUntil([&] { return server.streaming.load(); }));
    Destroy(&fetcher->GetNode());
    runtime.Step();
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
    EXPECT_TRUE(StepUntil([&] { return server.clientGone.load(); }));
}

TEST(WebRequestPump, CallbackRequestsFinishInTheFrameLoop) {
    Log::SetConsole(false);
    bool called = false;
    auto request = WebRequest::Get("ftp://refused");
    request.OnComplete([&](const WebRequest&) { called = true; });
    {
        Runtime first;
        std::size_t before = first.Hook(FramePhase::BeforeFrame).Count();
        WebRequestPump::Attach(first);
        WebRequestPump::Attach(first);  // once only
        EXPECT_EQ(first.Hook(FramePhase::BeforeFrame).Count(), before + 1);
    }
    Runtime runtime;  // may reuse the address of the first one
    EXPECT_FALSE(WebRequestPump::Attached(runtime));
    WebRequestPump::Attach(runtime);
    request.Send();
    runtime.Step();
    EXPECT_TRUE(called);
}
