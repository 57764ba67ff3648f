/*
 * Decides whether a service address may be used by cutting it by hand into scheme, authority and
 * host. An https address passes with any non-empty host, an http one only if its host names this
 * machine.
 */
#include "shell/services/ServiceAddress.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Vornak {

namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return std::tolower(static_cast<unsigned char>(t)) == p;
           });
}

bool IsLoopbackIPv4(std::string_view host) {
    int parts = 0;
    std::size_t at = 0;
    int first = -1;
    // The "<=" gives a trailing dot one more round, where the empty part is refused.
    while (at <= host.size()) {
        std::size_t dot = host.find('.', at);
        std::string_view part =
            host.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at);
        // At most three digits reach std::stoi, so it can neither throw nor overflow.
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            return false;
        int value = std::stoi(std::string(part));
        if (value > 255) return false;
        if (parts == 0) first = value;
        ++parts;
        if (dot == std::string_view::npos) break;
        at = dot + 1;
    }
    return parts == 4 && first == 127;
}

bool IsLoopbackHost(std::string_view host) {
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "localhost" || lower == "[::1]" || IsLoopbackIPv4(lower);
}

}  // namespace

bool IsTrustedServiceAddress(std::string_view url) {
    bool https = StartsWithNoCase(url, "https://");
    if (!https && !StartsWithNoCase(url, "http://")) return false;
    std::string_view rest = url.substr(https ? 8 : 7);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // A user part could pass off another host as this one ("127.0.0.1@elsewhere").
    if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority;
    // An IPv6 host contains colons itself, so it ends at its bracket, not at the first colon.
    if (host.front() == '[') {
        std::size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        host = host.substr(0, close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return false;
    return https || IsLoopbackHost(host);
}

}  // namespace Vornak
