/*
 * Sends the web requests of the endpoint methods and turns each reply into one callback. Run packs
 * the request, its options and its callbacks into a Call; Send adds the token and limits, awaits
 * the transfer, sorts out failures, then passes the body through ReadBody to the Reader. A Reader
 * splits the work in two: read turns the body into a type-erased value, possibly on a worker
 * thread, and deliver casts it back and calls the caller's action.
 */
#include "backend/gateway/ApiGateway.h"

#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/GatewayHooks.h"
#include "backend/gateway/JwtEvaluator.h"
#include "backend/support/Redact.h"
#include "engine/Log.h"
#include "engine/Wait.h"
#include "engine/net/Reachability.h"
#include "engine/net/UrlEncoding.h"
#include "engine/net/WebRequestWait.h"

namespace Vornak::Gateway {
namespace {

// Shows the overlay for the routine's life: a stopped routine, a failed read
// or a throwing callback still releases it.
class LoadingScope {
public:
    explicit LoadingScope(bool on) : on_(on) {
        if (on_ && GatewayHooks::Current().ShowLoading) GatewayHooks::Current().ShowLoading();
    }
    ~LoadingScope() {
        if (on_ && GatewayHooks::Current().HideLoading) GatewayHooks::Current().HideLoading();
    }
    // A copy would call HideLoading a second time for a single ShowLoading.
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    bool on_;
};

// An empty base is refused because every address begins with the empty text, so the token would
// otherwise go to any host.
bool towardBase(const std::string& url) {
    auto base = Connect::ConnectConfig::UrlBase();
    return base && !base->empty() && url.compare(0, base->size(), *base) == 0;
}

}  // namespace

// Returned by reference so that callers can change the limits; Send reads them for each request
// just before it goes out.
GatewayTimeouts& ApiGateway::Timeouts() {
    static GatewayTimeouts timeouts;
    return timeouts;
}

std::string ApiGateway::Segment(std::string_view userInput) {
    return engine::EncodePathSegment(userInput);
}

// With no base address set, the result is the endpoint alone.
std::string ApiGateway::Address(std::string_view endpoint) {
    return Connect::ConnectConfig::UrlBase().value_or(std::string()) + std::string(endpoint);
}

engine::WebRequest ApiGateway::PostRequest(std::string_view endpoint, std::string body) {
    engine::WebRequest request = engine::WebRequest::Post(Address(endpoint), std::move(body));
    request.SetHeader("Content-Type", "application/json");
    return request;
}

engine::WebRequest ApiGateway::PutRequest(std::string_view endpoint, std::string body) {
    engine::WebRequest request = engine::WebRequest::Put(Address(endpoint), std::move(body));
    request.SetHeader("Content-Type", "Application/Json");
    return request;
}

engine::Routine ApiGateway::Get(std::string endpoint, TextAction action, ErrorAction error,
                                RequestOptions options) {
    return Run(engine::WebRequest::Get(Address(endpoint)), HandlerKind::Text, true,
               std::move(options), TextReader(std::move(action)), std::move(error));
}

ApiGateway::Reader ApiGateway::TextReader(TextAction action) {
    Reader reader;
    // An empty body becomes an absent text, not an empty one, so the action can tell the two
    // apart.
    reader.read = [](const std::string& body) -> Read {
        return {std::make_shared<Json::Text>(body.empty() ? Json::Text() : Json::Text(body)),
                std::nullopt};
    };
    reader.deliver = [action = std::move(action)](std::shared_ptr<void> value) {
        action(std::move(*static_cast<Json::Text*>(value.get())));
    };
    return reader;
}

// Everything a request needs lives in one block on the heap: the routine's
// frame then holds a single pointer, which keeps its parameter handling simple.
struct ApiGateway::Call {
    engine::WebRequest request;
    HandlerKind kind;
    bool toBackEnd;
    RequestOptions options;
    Reader success;
    ErrorAction error;
    // Filled in by Send and kept here so that LoggedAddress can cut it out of the address.
    std::string token;
};

engine::Routine ApiGateway::Run(engine::WebRequest request, HandlerKind kind, bool toBackEnd,
                                RequestOptions options, Reader success, ErrorAction error) {
    return Send(
        std::unique_ptr<Call>(new Call{std::move(request), kind, toBackEnd, std::move(options),
                                       std::move(success), std::move(error), std::string()}));
}

engine::Routine ApiGateway::Send(std::unique_ptr<Call> call) {
    LoadingScope loading(call->options.showLoading);
    // Only the typed kind with an error callback stops here; the other two go on to the request
    // even when offline.
    if (call->kind == HandlerKind::Typed && !engine::Reachability::IsReachable()) {
        if (call->error) call->error("Offline");
        co_return;
    }
    call->token = GatewayHooks::Current().Token();
    // GetAddress passes toBackEnd as false, so its requests go without the token even if their
    // address starts with the base.
    if (call->toBackEnd && !call->token.empty() && towardBase(call->request.Url()))
        call->request.SetHeader("Authorization", call->token);
    call->request.SetTimeout(call->options.longPoll ? Timeouts().longPoll : Timeouts().request);
    if (call->options.maxResponseBytes)
        call->request.SetMaxResponseBytes(call->options.maxResponseBytes);

    co_await call->request;
    const engine::WebRequest& done = call->request;
    if (done.IsNetworkError() || done.IsHttpError()) {
        engine::Log::Error("Network Error: {} | {}", LoggedAddress(*call), done.Error());
        // Leaves before the evaluator: this kind gets neither the token check nor a callback, just
        // the log line above.
        if (call->kind == HandlerKind::TypedWithoutError) co_return;
        JwtEvaluator::Evaluate(done.Text());
        if (call->error) call->error(done.Text().empty() ? done.Error() : done.Text());
        co_return;
    }
    Read read;
    // The routine writes its result into read, which lives in this frame and so must stay in place
    // until the await ends.
    engine::Routine reading = ReadBody(done.Text(), call->success, read);
    co_await std::move(reading);
    if (read.error) {
        engine::Log::Error("Unreadable reply: {} | {}", LoggedAddress(*call),
                           read.error->ToString());
        if (call->error) call->error(read.error->message);
        co_return;
    }
    call->success.deliver(std::move(read.value));
}

engine::Routine ApiGateway::ReadBody(const std::string& body, const Reader& reader, Read& out) {
    // The limit is 262144 bytes: a body of 262143 is read right here, one of 262144 goes to the
    // worker.
    if (body.size() < kBackgroundReadBytes) {
        out = reader.read(body);
        co_return;
    }
    // Shared with the worker, which may outlive a stopped routine.
    struct Job {
        // A copy, since the request that owns the original text may be gone while the worker still
        // reads.
        std::string body;
        std::function<Read(const std::string&)> read;
        Read result;
        std::atomic<bool> done{false};
    };
    auto job = std::make_shared<Job>();
    job->body = body;
    job->read = reader.read;
    try {
        std::thread([job] {
            // An exception that left the thread's function would end the whole program, so it is
            // turned into a read error and reported like one.
            try {
                job->result = job->read(job->body);
            } catch (const std::exception& e) {
                job->result = {nullptr, Json::ReadError{e.what(), {}}};
            }
            job->body = {};
            // Must stay the last step: the release store, paired with the acquire load in the wait
            // below, makes the finished result visible to the waiting routine.
            job->done.store(true, std::memory_order_release);
        }).detach();
    } catch (const std::system_error&) {
        out = reader.read(body);  // no thread to be had: read it here
        co_return;
    }
    // Built apart from the co_await: g++ 12 may destroy a temporary there twice.
    engine::Wait::Until finished([job] { return job->done.load(std::memory_order_acquire); });
    co_await finished;
    // The worker no longer touches the result once done is set, so it can be moved out without a
    // lock.
    out = std::move(job->result);
}

std::string ApiGateway::LoggedAddress(const Call& call) {
    return Support::Redact::Address(call.request.Url(), {call.token, call.options.secret});
}

}  // namespace Vornak::Gateway
