#pragma once
// An asynchronous request for the main thread, over one shared libcurl multi
// handle. Nothing happens in the background: WebRequest::PollAll(), called
// once per frame, moves every transfer on as far as it goes without waiting and
// delivers the finished ones (completion callback, then IsDone()); at the end
// of the frame StartSent() puts the requests sent during it on the wire.
// Destroying or aborting a request stops its transfer and frees its
// connection; no callback follows.
//
// Only the connect phase has a time-out by default, so a long poll can wait;
// SetTimeout() bounds the whole transfer. Only addresses the address rule
// allows are sent (engine/net/AddressRule.h), and each redirect is followed
// only when its target passes it too; anything else finishes as a network
// error "Refused address: ...". Addresses and bodies are never logged here.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpResponse.h"

namespace engine {

class WebRequest {
public:
    WebRequest(std::string method, std::string url);
    static WebRequest Get(std::string url);
    static WebRequest Post(std::string url, std::string body);
    static WebRequest Put(std::string url, std::string body);

    WebRequest(WebRequest&& other) noexcept;
    WebRequest& operator=(WebRequest&& other) noexcept;
    ~WebRequest();  // aborts a request in flight

    // Setting before Send(); a header set twice keeps the last value.
    WebRequest& SetHeader(std::string name, std::string value);
    WebRequest& SetBody(std::string body);
    WebRequest& SetConnectTimeout(std::chrono::milliseconds timeout);  // default 30 s
    WebRequest& SetTimeout(std::chrono::milliseconds timeout);  // whole transfer; 0: none (default)
    WebRequest& SetMaxResponseBytes(std::size_t bytes);         // default 64 MiB
    // Runs on the main thread, inside PollAll(), when the request finishes.
    WebRequest& OnComplete(std::function<void(const WebRequest&)> callback);

    // Starts the transfer. A request is sent once; later calls do nothing.
    void Send();
    void Abort();

    bool IsSent() const;
    bool IsDone() const;
    bool IsNetworkError() const;
    bool IsHttpError() const;
    long ResponseCode() const;
    const std::string& Text() const;
    const std::string& Error() const;
    const std::string& Url() const;
    const std::string& Method() const;
    const HttpResponse& Response() const;

    // The frame's pump. Re-entrant calls (from a callback) do nothing.
    static void PollAll();
    // Moves the transfers sent since the last pump on, so that they go out in
    // the frame they were made; nothing is delivered.
    static void StartSent();
    // Moves the transfers on, waiting on their sockets, until a request has
    // finished (the next PollAll() delivers it) or `until` passes; true when
    // one has. For a player that paces its frames while requests are out.
    static bool WaitForReplies(std::chrono::steady_clock::time_point until);
    // Requests sent and not yet delivered.
    static std::size_t ActiveCount();
    // Stops every request in flight (shutdown).
    static void AbortAll();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
