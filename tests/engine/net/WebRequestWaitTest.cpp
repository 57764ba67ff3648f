/*
 * Runs WebRequests against a Runtime stepped by hand, and checks when a routine awaiting one
 * resumes, with what result, and that stopping the routine or destroying its owner ends the
 * transfer. A test sets the fetcher's url, starts a routine and steps frames; the routine leaves
 * its result in the component, where the test reads it. The network moves in real time, so most
 * waits are for a condition with a time limit, not for a number of frames. The test that does
 * count frames first waits, without stepping, until its peer has written the reply.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <utility>

#include "LoopbackListener.h"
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
    // Set as soon as Fetch gets past its await, whatever the outcome, so false means the routine
    // never went on.
    bool resumed = false;

    Routine Fetch() {
        // A local of the coroutine: it lives in the suspended frame, so destroying that frame
        // destroys the request too.
        WebRequest request = WebRequest::Get(url);
        WebRequest& done = co_await request;
        resumed = true;
        text = done.IsNetworkError() ? "error: " + done.Error() : done.Text();
    }
    Routine FetchOwned() {
        // The awaited request is a temporary that ends with this statement, so the reply is taken
        // as an object of its own; a reference into the temporary would dangle on the next line.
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
        // The condition is tested before the deadline, so one that already holds passes without
        // running a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            runtime.Step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    LoopbackServer server;
    // Declared after the server, so it is destroyed before it.
    Runtime runtime;
    Fetcher* fetcher = nullptr;
};

// Answers one request with "ready" and says when the reply has been written,
// so a test knows it waits on the client's socket.
class OneReply {
public:
    OneReply() {
        listener_ = nettest::ListenOnLoopback(4, port_);
        // Started last, since serve() reads listener_. The socket already listens, so a client may
        // connect before accept is reached.
        thread_ = std::thread([this] { serve(); });
    }
    ~OneReply() {
        ::shutdown(listener_, SHUT_RDWR);
        // Joined before client_ is read and the sockets are closed, because the thread writes
        // client_ and uses both sockets.
        thread_.join();
        ::close(listener_);
        if (client_ >= 0) ::close(client_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::atomic<bool> replied{false};

private:
    void serve() {
        client_ = ::accept(listener_, nullptr, nullptr);
        if (client_ < 0) return;
        std::string request;
        char buffer[1024];
        // The headers may come in several pieces, so they are gathered and searched as a whole for
        // the blank line that ends them.
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(client_, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nready";
        ::send(client_, reply.data(), reply.size(), MSG_NOSIGNAL);
        replied = true;  // the connection stays open: the reply alone ends the transfer
    }

    int listener_ = -1;
    int client_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Sleeps without stepping the runtime, so the reply can reach the socket while no frame runs.
bool WaitFor(const std::atomic<bool>& flag) {
    auto end = std::chrono::steady_clock::now() + 5s;
    while (!flag.load()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace

// A request sent in a frame is on the wire when that frame ends, and a reply
// already on the socket resumes its routine in the next frame.
TEST_F(WebRequestWaitTest, AReplyOnTheSocketResumesItsRoutineWithinOneFrame) {
    for (bool sentInAFrame : {false, true}) {
        SCOPED_TRACE(sentInAFrame ? "sent in a frame" : "sent between frames");
        OneReply peer;
        fetcher->url = peer.Url();
        fetcher->text.reset();
        std::optional<ListenerId> hook;
        bool started = false;
        if (sentInAFrame) {
            hook = runtime.Hook(FramePhase::Routines).Add([&] {
                // The hook can run in more than one frame; exchange returns the old value, so just
                // the first run starts the routine.
                if (!std::exchange(started, true)) fetcher->StartRoutine(fetcher->Fetch());
            });
        } else {
            fetcher->StartRoutine(fetcher->Fetch());
        }
        runtime.Step();  // sends it: in its Routines phase, or in its pump
        // Removed before the second step, because the callback refers to locals of this pass of
        // the loop.
        if (hook) runtime.Hook(FramePhase::Routines).Remove(*hook);
        ASSERT_TRUE(WaitFor(peer.replied)) << "the request never left";
        // A quick reply may have been handled in the first step; otherwise one more frame is all
        // it gets.
        if (!fetcher->text) runtime.Step();
        ASSERT_TRUE(fetcher->text.has_value());
        EXPECT_EQ(*fetcher->text, "ready");
    }
}

TEST_F(WebRequestWaitTest, RoutineResumesWithTheFinishedRequest) {
    fetcher->url = server.Url("/hello");
    fetcher->StartRoutine(fetcher->Fetch());
    fetcher->StartRoutine(fetcher->FetchOwned());
    // Neither the test nor SetUp attaches the pump: awaiting a request has to be enough.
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
    // Waits until the server is sending, so that the stop meets a transfer under way.
    ASSERT_TRUE(StepUntil([&] { return server.streaming.load(); }));
    fetcher->StopRoutine(handle);
    runtime.Step();
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
    // The request must be gone after one frame, but the server notices the closed connection in
    // its own time.
    EXPECT_TRUE(StepUntil([&] { return server.clientGone.load(); }));
    EXPECT_FALSE(fetcher->resumed);
}

TEST_F(WebRequestWaitTest, DestroyingTheOwnerAbortsTheTransfer) {
    fetcher->url = server.Url("/stream");
    fetcher->StartRoutine(fetcher->Fetch());
    ASSERT_TRUE(StepUntil([&] { return server.streaming.load(); }));
    // The fetcher belongs to this node, so nothing below reads it again.
    Destroy(&fetcher->GetNode());
    runtime.Step();
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
    EXPECT_TRUE(StepUntil([&] { return server.clientGone.load(); }));
}

TEST(WebRequestPump, CallbackRequestsFinishInTheFrameLoop) {
    Log::SetConsole(false);
    bool called = false;
    // Sent only once the second runtime has its pump. The address is refused, so no server is
    // needed.
    auto request = WebRequest::Get("ftp://refused");
    request.OnComplete([&](const WebRequest&) { called = true; });
    {
        Runtime first;
        // A runtime may have hooks of its own, so the attached one is counted relative to this.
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
