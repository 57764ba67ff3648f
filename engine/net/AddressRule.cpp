/*
 * Decides which addresses may be used and which parts of them may be shown. The checks refuse
 * control bytes, then let split cut the text into user part, host and port; these are views into
 * the caller's text and last only as long as it does. LoggableAddress does its own cutting, so it
 * also gives output for text that split refuses.
 */
#include "engine/net/AddressRule.h"

#include <algorithm>
#include <cctype>

#include "engine/AsciiCase.h"

namespace engine {
namespace {

bool isControl(char c) {
    // Without the cast, a byte of 0x80 or more would be negative where char is signed, and count
    // as a control byte.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
}

struct Parts {
    bool https = false;
    std::string_view userInfo;  // with its '@', when there is one
    std::string_view host;      // with the brackets of an IPv6 address
    std::string_view port;
};

// False for anything but http(s)://host[:port] followed by a path, query or fragment.
bool split(std::string_view url, Parts& out) {
    std::size_t sep = url.find("://");
    if (sep == std::string_view::npos) return false;
    std::string_view scheme = url.substr(0, sep);
    out.https = EqualsIgnoringAsciiCase(scheme, "https");
    if (!out.https && !EqualsIgnoringAsciiCase(scheme, "http")) return false;
    std::string_view rest = url.substr(sep + 3);
    // The authority ends at the first '/', '?' or '#', so an '@' or ':' further on cannot change
    // the host.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('\\') != std::string_view::npos) return false;
    // The last '@' ends the user part: "a@b@c" gives user part "a@b@" and host "c".
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        out.userInfo = authority.substr(0, at + 1);
        authority.remove_prefix(at + 1);
    }
    std::size_t hostEnd = 0;
    if (!authority.empty() && authority.front() == '[') {
        hostEnd = authority.find(']');
        if (hostEnd == std::string_view::npos) return false;
        ++hostEnd;
    } else {
        // Without a colon, find gives npos and the minimum makes the whole rest the host.
        hostEnd = std::min(authority.find(':'), authority.size());
    }
    out.host = authority.substr(0, hostEnd);
    std::string_view afterHost = authority.substr(hostEnd);
    if (!afterHost.empty()) {
        if (afterHost.front() != ':') return false;
        out.port = afterHost.substr(1);
        // The length and digit tests come before stoi, which would throw on empty text or on a
        // number too long for an int. "host:" and "host:70000" are both refused.
        if (out.port.empty() || out.port.size() > 5 ||
            !std::all_of(out.port.begin(), out.port.end(),
                         [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stoi(std::string(out.port)) > 65535)
            return false;
    }
    return !out.host.empty();
}

// 127.a.b.c written plainly: four decimal parts of up to three digits, each at most 255.
bool loopbackIPv4(std::string_view host) {
    int parts = 0;
    bool first127 = false;
    while (true) {
        std::size_t dot = host.find('.');
        std::string_view part = host.substr(0, dot);
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        int value = std::stoi(std::string(part));
        if (value > 255) return false;
        if (parts == 0) first127 = value == 127;
        ++parts;
        if (dot == std::string_view::npos) break;
        host.remove_prefix(dot + 1);
    }
    return parts == 4 && first127;
}

bool loopbackHost(std::string_view host) {
    return EqualsIgnoringAsciiCase(host, "localhost") || host == "[::1]" || loopbackIPv4(host);
}

}  // namespace

bool IsWebAddress(std::string_view url) {
    Parts parts;
    return std::none_of(url.begin(), url.end(), isControl) && split(url, parts);
}

bool IsAllowedAddress(std::string_view url) {
    Parts parts;
    if (std::any_of(url.begin(), url.end(), isControl) || !split(url, parts)) return false;
    if (!parts.userInfo.empty()) return false;
    return parts.https || loopbackHost(parts.host);
}

std::string WebAddressHost(std::string_view url) {
    Parts parts;
    if (std::any_of(url.begin(), url.end(), isControl) || !split(url, parts)) return {};
    if (!parts.userInfo.empty()) return {};
    std::string host(parts.host);
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

std::string LoggableAddress(std::string_view url) {
    std::string_view kept = url.substr(0, url.find_first_of("?#"));
    std::string out;
    out.reserve(kept.size());
    std::size_t sep = kept.find("://");
    if (sep != std::string_view::npos) {
        std::size_t authorityStart = sep + 3;
        std::size_t authorityEnd = std::min(kept.find('/', authorityStart), kept.size());
        std::size_t at = kept.substr(0, authorityEnd).rfind('@');
        out.append(kept.substr(0, authorityStart));
        kept.remove_prefix(at != std::string_view::npos && at >= authorityStart ? at + 1
                                                                                : authorityStart);
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char c : kept) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            out += '%';
            // A newline, 0x0A, becomes "%0A"; a space, which isControl refuses, passes unchanged
            // here.
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace engine
