/*
 * Runs one blocking request as a chain of transfers: a CurlTransfer is built from the options,
 * performed, and asked for a next hop, whose options feed the next turn. The loop ends with a
 * refusal or the first reply that has no hop.
 */
#include "engine/net/HttpClient.h"

#include "engine/net/CurlTransfer.h"

namespace engine {

HttpResponse HttpClient::Send(const HttpRequest& request, std::stop_token stop) {
    CurlTransferOptions options;
    options.method = request.method;
    options.url = request.url;
    options.headers = request.headers;
    options.body = request.body;
    options.timeoutMs = static_cast<long>(request.timeout.count());
    options.connectTimeoutMs = options.timeoutMs;
    options.keepAlive = false;
    if (stop.stop_possible()) options.cancelled = [stop] { return stop.stop_requested(); };

    while (true) {
        CurlTransfer transfer(std::move(options));
        if (!transfer.Handle()) return transfer.Refusal();
        HttpResponse response = transfer.Finish(curl_easy_perform(transfer.Handle()));
        std::optional<CurlTransferOptions> hop = transfer.NextHop(response);
        if (!hop) return response;
        options = std::move(*hop);
    }
}

}  // namespace engine
