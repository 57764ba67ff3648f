#include "backend/gateway/ApiGateway.h"

#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/GatewayHooks.h"
#include "backend/gateway/JwtEvaluator.h"
#include "backend/support/Redact.h"
#include "engine/Log.h"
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
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    bool on_;
};

bool towardBase(const std::string& url) {
    auto base = Connect::ConnectConfig::UrlBase();
    return base && !base->empty() && url.compare(0, base->size(), *base) == 0;
}

}  // namespace

GatewayTimeouts& ApiGateway::Timeouts() {
    static GatewayTimeouts timeouts;
    return timeouts;
}

std::string ApiGateway::Segment(std::string_view userInput) {
    return engine::EncodePathSegment(userInput);
}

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
    return [action = std::move(action)](const std::string& body) -> std::optional<Json::ReadError> {
        action(body.empty() ? Json::Text() : Json::Text(body));
        return std::nullopt;
    };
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
    if (call->kind == HandlerKind::Typed && !engine::Reachability::IsReachable()) {
        if (call->error) call->error("Offline");
        co_return;
    }
    call->token = GatewayHooks::Current().Token();
    if (call->toBackEnd && !call->token.empty() && towardBase(call->request.Url()))
        call->request.SetHeader("Authorization", call->token);
    call->request.SetTimeout(call->options.longPoll ? Timeouts().longPoll : Timeouts().request);

    co_await call->request;
    const engine::WebRequest& done = call->request;
    if (done.IsNetworkError() || done.IsHttpError()) {
        engine::Log::Error("Network Error: {} | {}", LoggedAddress(*call), done.Error());
        if (call->kind == HandlerKind::TypedWithoutError) co_return;
        JwtEvaluator::Evaluate(done.Text());
        if (call->error) call->error(done.Text().empty() ? done.Error() : done.Text());
        co_return;
    }
    std::optional<Json::ReadError> unreadable = call->success(done.Text());
    if (unreadable) {
        engine::Log::Error("Unreadable reply: {} | {}", LoggedAddress(*call),
                           unreadable->ToString());
        if (call->error) call->error(unreadable->message);
    }
}

std::string ApiGateway::LoggedAddress(const Call& call) {
    return Support::Redact::Address(call.request.Url(), {call.token, call.options.secret});
}

}  // namespace Vornak::Gateway
