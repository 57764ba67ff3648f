#pragma once
// Where the back end is. UrlBase stays unset until a released version file
// names it; both request paths read it when they build a request (worker
// threads included: reads and writes are locked). UrlPointer and UrlLogs are
// settings of the build.
#include <optional>
#include <string>

namespace Vornak::Connect {

class ConnectConfig {
public:
    static std::optional<std::string> UrlBase();
    // Takes only an address the address rule allows (engine::IsAllowedAddress):
    // the token goes there. A refused one is logged and leaves the base
    // unchanged; the caller decides what the user sees. Absent unsets it.
    static bool SetUrlBase(std::optional<std::string> url);

    static std::string UrlPointer();
    static std::string UrlLogs();
};

}  // namespace Vornak::Connect
