/*
 * Keeps the process-wide time limit and picks the base address and headers for the request
 * templates in the header.
 */
#include "backend/connect/ThreadedCall.h"

#include <atomic>

namespace Vornak::Connect {
namespace {
std::atomic<long long> timeOutMs{0};  // 0: none of our own
}  // namespace

std::optional<std::chrono::milliseconds> ThreadedCall::TimeOut() {
    long long ms = timeOutMs.load();
    // Zero and below mean no limit of our own, so setting 0 ms equals clearing it, while 1500
    // comes back as 1500 ms.
    if (ms <= 0) return std::nullopt;
    return std::chrono::milliseconds(ms);
}

void ThreadedCall::SetTimeOut(std::optional<std::chrono::milliseconds> timeOut) {
    // Requests already created keep the limit they were given.
    timeOutMs.store(timeOut ? timeOut->count() : 0);
}

std::vector<Trelmo::Request::HttpHeaderKey> ThreadedCall::Headers(const std::string& token,
                                                                  Target target) {
    if (token.empty() || target != Target::Base) return {};
    // The token is sent as given, with no scheme added in front.
    return {Trelmo::Request::HttpHeaderKey("Authorization", token)};
}

std::string ThreadedCall::BaseOf(Target target) {
    return target == Target::Logs ? ConnectConfig::UrlLogs()
                                  : ConnectConfig::UrlBase().value_or(std::string());
}

}  // namespace Vornak::Connect
