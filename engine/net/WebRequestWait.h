#pragma once
// `co_await request` in a routine: sends the request when it has not been sent,
// then resumes in the frame it finishes (at once when it already has). Stopping
// the routine meanwhile aborts the transfer.
//
//     WebRequest request = WebRequest::Get(url);
//     WebRequest& done = co_await request;               // the request stays yours
//     WebRequest reply = co_await WebRequest::Get(url);  // the wait holds it, then hands it over
#include <optional>

#include "engine/Wait.h"
#include "engine/net/WebRequest.h"

namespace engine {

template <bool Owns>
class WebRequestWait final : public FrameWait {
public:
    explicit WebRequestWait(WebRequest& request) requires(!Owns)
        : FrameWait(WaitPhase::Frame, true), request_(&request) {
        Start();
    }
    explicit WebRequestWait(WebRequest&& request) requires(Owns)
        : FrameWait(WaitPhase::Frame, true), owned_(std::move(request)), request_(&*owned_) {
        Start();
    }

    bool Ready() override { return request_->IsDone(); }
    void Cancelled() override { request_->Abort(); }

    decltype(auto) await_resume() {
        FrameWait::await_resume();
        if constexpr (Owns)
            return WebRequest(std::move(*owned_));
        else
            return static_cast<WebRequest&>(*request_);
    }

private:
    void Start();

    std::optional<WebRequest> owned_;
    WebRequest* request_;
};

namespace detail {
// Attaches the runtime's request pump and sends the request.
void StartAwaitedRequest(Runtime& runtime, WebRequest& request);
}  // namespace detail

template <bool Owns>
void WebRequestWait<Owns>::Start() {
    detail::StartAwaitedRequest(GetRuntime(), *request_);
}

inline WebRequestWait<false> operator co_await(WebRequest& request) {
    return WebRequestWait<false>(request);
}
inline WebRequestWait<true> operator co_await(WebRequest&& request) {
    return WebRequestWait<true>(std::move(request));
}

}  // namespace engine
