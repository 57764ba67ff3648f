#pragma once
// Internal to engine/net: one libcurl easy transfer, set up the single way
// both request paths need: only addresses the address rule allows, TLS
// verified, never verbose, paths sent as they are, nothing logged. libcurl
// follows no redirect itself: the request paths follow them one hop at a time
// (NextHop), so each target is checked before anything connects to it.
#include <curl/curl.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/net/HttpResponse.h"

namespace engine {

struct CurlTransferOptions {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    long connectTimeoutMs = 30000;
    long timeoutMs = 0;  // whole transfer; 0: none
    bool keepAlive = true;
    std::size_t maxResponseBytes = 64u << 20;
    std::function<bool()> cancelled;  // polled during the transfer
    int redirectsLeft = 5;
};

class CurlTransfer {
public:
    // curl_global_init, once per process, from any thread.
    static void EnsureGlobalInit();

    explicit CurlTransfer(CurlTransferOptions options);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Null when the request was refused before any traffic.
    CURL* Handle() const { return easy_; }
    // Why it was refused, as a network error.
    HttpResponse Refusal() const;
    // The outcome once libcurl reports `code` for the transfer.
    HttpResponse Finish(CURLcode code);
    // After Finish: the request to send next when `response` redirects. A
    // target the address rule refuses, or one redirect too many, turns
    // `response` into a network error instead. The method turns into GET as
    // browsers do (303; 301 and 302 after a POST), and the credentials
    // (Authorization, Cookie) stay behind when the target is another host.
    std::optional<CurlTransferOptions> NextHop(HttpResponse& response) const;

private:
    static size_t onData(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    bool setUp();

    CurlTransferOptions options_;
    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    std::string refusal_;
    std::string received_;
    bool tooLarge_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
