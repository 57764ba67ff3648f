/*
 * Drives main-thread requests through one curl multi handle. Send() puts a request in flight;
 * advance() lets libcurl run, and collect() turns an ended transfer into a further hop or a
 * finished request; PollAll() then marks the finished ones done and calls them back. StartSent()
 * and WaitForReplies() move transfers without delivering. The registry and libcurl hold plain
 * pointers to a request's heap-kept Impl, so the Impl must leave both before it is destroyed.
 */
#include "engine/net/WebRequest.h"

#include <strings.h>
#include <algorithm>
#include <chrono>

#include "engine/ExceptionBoundary.h"
#include "engine/MainThread.h"
#include "engine/net/CurlTransfer.h"

namespace engine {
namespace {

// Finished means the reply is stored but not yet delivered; Done follows in PollAll() or Abort().
// No path leads back to Idle, which is why a request can be sent once.
enum class State { Idle, Running, Finished, Done };

// The pointers do not own: an Impl takes itself out in detach(). While PollAll() runs callbacks,
// `delivering` points at its local batch.
struct Registry {
    CURLM* multi = nullptr;
    std::vector<WebRequest::Impl*> inFlight;
    std::vector<WebRequest::Impl*> finished;  // awaiting delivery
    std::vector<WebRequest::Impl*>* delivering = nullptr;
    bool polling = false;
    bool unstarted = false;  // a transfer was added since libcurl last ran
};

// Never destroyed: a request may outlive static destruction's order.
Registry& registry() {
    static Registry* r = [] {
        CurlTransfer::EnsureGlobalInit();
        auto* reg = new Registry();
        reg->multi = curl_multi_init();
        return reg;
    }();
    return *r;
}

void erase(std::vector<WebRequest::Impl*>& list, WebRequest::Impl* impl) {
    list.erase(std::remove(list.begin(), list.end(), impl), list.end());
}

}  // namespace

struct WebRequest::Impl {
    WebRequest* owner = nullptr;
    CurlTransferOptions options;
    std::function<void(const WebRequest&)> onComplete;
    std::unique_ptr<CurlTransfer> transfer;
    State state = State::Idle;
    HttpResponse response;

    ~Impl() { detach(); }

    // Takes the request out of the multi handle and the delivery lists.
    void detach() {
        Registry& r = registry();
        // The easy handle has to leave the multi handle before it is cleaned up, so this comes
        // ahead of transfer.reset().
        if (state == State::Running && transfer) {
            curl_multi_remove_handle(r.multi, transfer->Handle());
            erase(r.inFlight, this);
        }
        if (state == State::Finished) {
            erase(r.finished, this);
            // During delivery the request sits in the batch and no longer in `finished`. Its slot
            // is set to null rather than erased, since PollAll() is iterating over the batch.
            if (r.delivering)
                std::replace(r.delivering->begin(), r.delivering->end(), this,
                             static_cast<Impl*>(nullptr));
        }
        transfer.reset();
    }

    // Hands the transfer to the multi handle, or finishes with why it cannot go.
    void start(CurlTransferOptions hop) {
        Registry& r = registry();
        transfer = std::make_unique<CurlTransfer>(std::move(hop));
        CURL* easy = transfer->Handle();
        // A refused transfer has no easy handle. It ends through finish() like the others, so its
        // callback comes from PollAll() and never from inside Send().
        if (!easy) return finish(transfer->Refusal());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        if (CURLMcode code = curl_multi_add_handle(r.multi, easy); code != CURLM_OK) {
            HttpResponse failed;
            failed.networkError = true;
            failed.error = curl_multi_strerror(code);
            return finish(std::move(failed));
        }
        state = State::Running;
        r.inFlight.push_back(this);
        r.unstarted = true;
    }

    void finish(HttpResponse result) {
        response = std::move(result);
        transfer.reset();
        state = State::Finished;
        registry().finished.push_back(this);
    }
};

namespace {

// Hands finished transfers to delivery, or on to their next hop; true when
// any finished.
bool collect(Registry& r) {
    bool any = false;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(r.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        any = true;
        CURL* easy = msg->easy_handle;
        CURLcode code = msg->data.result;  // read before the handle leaves
        WebRequest::Impl* impl = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &impl);
        // The handle leaves before start() or finish() below drops its transfer. libcurl does not
        // keep `msg` valid past this call, so it is not read again.
        curl_multi_remove_handle(r.multi, easy);
        erase(r.inFlight, impl);
        HttpResponse result = impl->transfer->Finish(code);
        if (std::optional<CurlTransferOptions> hop = impl->transfer->NextHop(result))
            impl->start(std::move(*hop));
        else
            impl->finish(std::move(result));
    }
    return any;
}

// A few rounds at most, so a stream that never pauses cannot hold the frame.
constexpr int kMaxRounds = 8;

// Moves every transfer on as far as it goes without waiting: libcurl runs again
// while one of its sockets is ready or a transfer finished, so a connect, the
// request, a reply already on the socket and a redirect's next hop need no
// frame each.
void advance(Registry& r) {
    for (int round = 0; round < kMaxRounds && !r.inFlight.empty(); ++round) {
        // Cleared before collect() runs, since a hop started there sets it again and needs another
        // run.
        r.unstarted = false;
        int running = 0;
        curl_multi_perform(r.multi, &running);
        const bool finished = collect(r);
        if (r.inFlight.empty()) break;
        int ready = 0;
        curl_multi_wait(r.multi, nullptr, 0, 0, &ready);
        // A round that finished something is followed by another even with no socket ready, as a
        // new hop may be waiting to start.
        if (!finished && ready == 0) break;
    }
}

}  // namespace

WebRequest::WebRequest(std::string method, std::string url) : impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
    impl_->options.method = std::move(method);
    impl_->options.url = std::move(url);
}

WebRequest WebRequest::Get(std::string url) {
    return WebRequest("GET", std::move(url));
}

WebRequest WebRequest::Post(std::string url, std::string body) {
    WebRequest r("POST", std::move(url));
    r.SetBody(std::move(body));
    return r;
}

WebRequest WebRequest::Put(std::string url, std::string body) {
    WebRequest r("PUT", std::move(url));
    r.SetBody(std::move(body));
    return r;
}

// Only `owner` needs changing: libcurl and the registry point at the Impl, whose address a move
// leaves alone. The moved-from request has no Impl and can only be destroyed or assigned to.
WebRequest::WebRequest(WebRequest&& other) noexcept : impl_(std::move(other.impl_)) {
    if (impl_) impl_->owner = this;
}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        // Dropping the old Impl detaches it, so a request overwritten in flight stops without a
        // callback.
        impl_ = std::move(other.impl_);
        if (impl_) impl_->owner = this;
    }
    return *this;
}

WebRequest::~WebRequest() = default;

// Names compare without regard to case, as in HTTP: setting "content-type" after "Content-Type"
// changes the value and keeps the first spelling and place.
WebRequest& WebRequest::SetHeader(std::string name, std::string value) {
    auto& headers = impl_->options.headers;
    auto same = std::find_if(headers.begin(), headers.end(), [&](const HttpHeader& h) {
        return ::strcasecmp(h.name.c_str(), name.c_str()) == 0;
    });
    if (same != headers.end())
        same->value = std::move(value);
    else
        headers.push_back({std::move(name), std::move(value)});
    return *this;
}

WebRequest& WebRequest::SetBody(std::string body) {
    impl_->options.body = std::move(body);
    return *this;
}

WebRequest& WebRequest::SetConnectTimeout(std::chrono::milliseconds timeout) {
    impl_->options.connectTimeoutMs = static_cast<long>(timeout.count());
    return *this;
}

WebRequest& WebRequest::SetTimeout(std::chrono::milliseconds timeout) {
    impl_->options.timeoutMs = static_cast<long>(timeout.count());
    return *this;
}

WebRequest& WebRequest::SetMaxResponseBytes(std::size_t bytes) {
    impl_->options.maxResponseBytes = bytes;
    return *this;
}

WebRequest& WebRequest::OnComplete(std::function<void(const WebRequest&)> callback) {
    impl_->onComplete = std::move(callback);
    return *this;
}

void WebRequest::Send() {
    ENGINE_ASSERT_MAIN_THREAD();
    if (impl_->state != State::Idle) return;
    // The transfer gets a copy, so Url() and Method() still give what was asked for after
    // redirects.
    impl_->start(impl_->options);
}

// Once Done, the request keeps the reply it has. An unsent request becomes Done here too, and a
// later Send() then does nothing.
void WebRequest::Abort() {
    Impl& impl = *impl_;
    if (impl.state == State::Done) return;
    impl.detach();
    impl.onComplete = nullptr;
    impl.response = HttpResponse{};
    impl.response.networkError = true;
    impl.response.error = "Request aborted";
    impl.state = State::Done;
}

bool WebRequest::IsSent() const {
    return impl_->state != State::Idle;
}
bool WebRequest::IsDone() const {
    return impl_->state == State::Done;
}
bool WebRequest::IsNetworkError() const {
    return impl_->response.networkError;
}
bool WebRequest::IsHttpError() const {
    return impl_->response.HttpError();
}
long WebRequest::ResponseCode() const {
    return impl_->response.status;
}
const std::string& WebRequest::Text() const {
    return impl_->response.body;
}
const std::string& WebRequest::Error() const {
    return impl_->response.error;
}
const std::string& WebRequest::Url() const {
    return impl_->options.url;
}
const std::string& WebRequest::Method() const {
    return impl_->options.method;
}
const HttpResponse& WebRequest::Response() const {
    return impl_->response;
}

void WebRequest::PollAll() {
    ENGINE_ASSERT_MAIN_THREAD();
    Registry& r = registry();
    if (r.polling) return;
    r.polling = true;

    advance(r);

    // A callback may destroy any request of the batch, its own included.
    std::vector<Impl*> batch;
    // Swapping leaves `finished` empty, so a request that a callback sends and that fails at once
    // waits for the next PollAll().
    batch.swap(r.finished);
    r.delivering = &batch;
    for (Impl*& slot : batch) {
        Impl* impl = slot;
        if (!impl) continue;
        slot = nullptr;
        impl->state = State::Done;
        // Moved to a local, so the function outlives the Impl if the callback destroys its own
        // request. Nothing touches `impl` after the call.
        auto callback = std::move(impl->onComplete);
        impl->onComplete = nullptr;
        if (!callback) continue;
        ExceptionBoundary::Guard("web request completion", [&] { callback(*impl->owner); });
    }
    r.delivering = nullptr;
    r.polling = false;
}

void WebRequest::StartSent() {
    ENGINE_ASSERT_MAIN_THREAD();
    Registry& r = registry();
    // With no new transfer the older ones can wait for the next PollAll(). From a callback this
    // does nothing either, and the flag stays set for a later call.
    if (r.polling || !r.unstarted) return;
    advance(r);
}

bool WebRequest::WaitForReplies(std::chrono::steady_clock::time_point until) {
    ENGINE_ASSERT_MAIN_THREAD();
    Registry& r = registry();
    if (r.polling) return !r.finished.empty();
    for (;;) {
        advance(r);
        if (!r.finished.empty()) return true;
        if (r.inFlight.empty()) return false;
        auto left = until - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) return false;
        // Rounded up: 0.4 ms left would otherwise become 0, and the loop would spin until the time
        // came.
        auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        curl_multi_poll(r.multi, nullptr, 0, static_cast<int>(ms), nullptr);
    }
}

std::size_t WebRequest::ActiveCount() {
    Registry& r = registry();
    return r.inFlight.size() + r.finished.size();
}

void WebRequest::AbortAll() {
    Registry& r = registry();
    // A copy, since Abort() erases from both lists.
    std::vector<Impl*> all = r.inFlight;
    all.insert(all.end(), r.finished.begin(), r.finished.end());
    for (Impl* impl : all) impl->owner->Abort();
}

}  // namespace engine
