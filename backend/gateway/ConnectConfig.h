#pragma once
// Where the back end is. UrlBase stays unset until a released version file
// names it; both request paths read it when they build a request (worker
// threads included: reads and writes are locked). UrlPointer and UrlLogs are
// settings of the build.
#include <optional>
#include <string>
#include <string_view>

namespace Vornak::Connect {

class ConnectConfig {
public:
    static std::optional<std::string> UrlBase();
    // Takes only an address the app may send its token to (AcceptsBaseAddress);
    // a refused one is logged and leaves the base unchanged. Absent unsets it.
    static bool SetUrlBase(std::optional<std::string> url);

    static std::string UrlPointer();
    static std::string UrlLogs();

    // https anywhere, or http to this machine (127.0.0.0/8, localhost, [::1]).
    static bool AcceptsBaseAddress(std::string_view url);
};

}  // namespace Vornak::Connect
