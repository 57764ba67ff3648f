#pragma once
// Whether the internet answers: the system reports a network and one ping of a
// public host comes back within a second. It blocks for up to that long, so it
// belongs on a worker thread; the app itself never asks.
#include <chrono>
#include <string>

namespace Trelmo::Request {

class RequestInternet {
public:
    static constexpr const char* kPublicHost = "8.8.8.8";
    static constexpr std::chrono::milliseconds kLimit{1000};

    static bool IsInternetAvailable() { return IsInternetAvailable(kPublicHost); }
    // The same against `host`, a numeric IPv4 address (never looked up by name).
    static bool IsInternetAvailable(const std::string& host,
                                    std::chrono::milliseconds limit = kLimit);
};

}  // namespace Trelmo::Request
