#pragma once
// A blocking request for worker threads: one libcurl easy handle a request,
// a fresh connection each time (keep-alive off), and a time-out on the whole
// transfer. Safe to call from many threads at once; never call it from the
// main thread. Only addresses the address rule allows are sent, redirects
// included (engine/net/AddressRule.h). Nothing is logged.
#include <chrono>
#include <stop_token>
#include <string>

#include "engine/net/HttpResponse.h"

namespace engine {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    std::chrono::milliseconds timeout{180000};
};

class HttpClient {
public:
    // Returns when the reply is in, the time-out passes or `stop` is requested
    // (then a network error "Request aborted").
    static HttpResponse Send(const HttpRequest& request, std::stop_token stop = {});
};

}  // namespace engine
