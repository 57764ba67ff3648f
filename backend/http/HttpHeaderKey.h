#pragma once
// One request header, as the wrapper's requests take them.
#include <string>
#include <utility>

namespace Trelmo::Request {

class HttpHeaderKey {
public:
    HttpHeaderKey(std::string key, std::string value)
        : HeaderKey(std::move(key), std::move(value)) {}
    std::pair<std::string, std::string> HeaderKey;
};

}  // namespace Trelmo::Request
