#pragma once
// Internal to engine/net: one libcurl easy transfer, set up the single way
// both request paths need: http and https only (redirects too), TLS verified,
// never verbose, paths sent as they are, nothing logged.
#include <curl/curl.h>

#include <functional>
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
