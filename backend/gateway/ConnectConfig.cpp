#include "backend/gateway/ConnectConfig.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "backend/support/BuildSettings.h"
#include "backend/support/Redact.h"
#include "engine/Log.h"

namespace Vornak::Connect {
namespace {

std::mutex& baseMutex() {
    static std::mutex m;
    return m;
}
std::optional<std::string>& base() {
    static std::optional<std::string> b;
    return b;
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool loopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.a.b.c, digits and dots only
    if (host.substr(0, 4) != "127.") return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.')
            ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return dots == 3 && host.back() != '.';
}

}  // namespace

std::optional<std::string> ConnectConfig::UrlBase() {
    std::lock_guard lock(baseMutex());
    return base();
}

bool ConnectConfig::SetUrlBase(std::optional<std::string> url) {
    if (url && !AcceptsBaseAddress(*url)) {
        engine::Log::Error("Refused base address (only https, or http to this machine): {}",
                           Support::Redact::Address(*url, {}));
        return false;
    }
    std::lock_guard lock(baseMutex());
    base() = std::move(url);
    return true;
}

std::string ConnectConfig::UrlPointer() {
    return BuildSettings::Get().UrlPointer;
}
std::string ConnectConfig::UrlLogs() {
    return BuildSettings::Get().UrlLogs;
}

bool ConnectConfig::AcceptsBaseAddress(std::string_view url) {
    std::size_t sep = url.find("://");
    if (sep == std::string_view::npos) return false;
    std::string scheme = lower(url.substr(0, sep));
    std::string_view rest = url.substr(sep + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return false;
    if (scheme == "https") return true;
    return scheme == "http" && loopbackHost(lower(host));
}

}  // namespace Vornak::Connect
