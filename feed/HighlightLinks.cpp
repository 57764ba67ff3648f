/*
 * Sorts links by plain text rules and keeps no state. A caller tests the kind of link first, then
 * turns an in-app link into a route with RouteOf and puts that route to IsLeagueRoute or MayOpen.
 */
#include "feed/HighlightLinks.h"

#include <algorithm>
#include <cctype>

#include "engine/AsciiCase.h"
#include "engine/net/AddressRule.h"
#include "shell/core/Routes.h"

namespace Vornak::HighlightLinks {

bool IsVideoLink(std::string_view link, std::string_view videoHost) {
    // Without a configured host no link counts as a video.
    if (videoHost.empty()) return false;
    const std::string host = engine::WebAddressHost(link);
    return !host.empty() && engine::EqualsIgnoringAsciiCase(host, videoHost);
}

bool IsInAppLink(std::string_view link) {
    return link.substr(0, kScheme.size()) == kScheme;
}

// Searches the original link and not the result, so text joined by a removal is not removed in
// turn: "vornvornak:/ak:/x" gives "vornak:/x".
std::string RouteOf(std::string_view link) {
    static constexpr std::string_view kRemoved = "vornak:/";
    std::string route;
    std::size_t from = 0;
    for (std::size_t at; (at = link.find(kRemoved, from)) != std::string_view::npos;
         from = at + kRemoved.size())
        route.append(link.substr(from, at - from));
    return route.append(link.substr(from));
}

bool IsLeagueRoute(std::string_view route) {
    if (route.empty() || route.front() != '/') return false;
    // For "/league/AB12" the second slash is at 7, so six characters, "league", are taken. Without
    // a second slash the word runs to the end.
    std::string word(route.substr(1, route.find('/', 1) - 1));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word.find("league") != std::string::npos;
}

std::optional<std::string> LeagueCodeOf(std::string_view link) {
    if (link.substr(0, kLeaguePrefix.size()) != kLeaguePrefix) return std::nullopt;
    // Everything after the prefix is the code, further slashes included.
    std::string_view code = link.substr(kLeaguePrefix.size());
    if (code.empty()) return std::nullopt;
    return std::string(code);
}

bool MayOpen(std::string_view route) {
    static constexpr const char* kOpenable[] = {
        Routes::Home,           Routes::MainMenu,         Routes::QuizMenu,
        Routes::LeagueMenu,     Routes::NotificationMenu, Routes::MyStickers,
        Routes::CouponCanvas,   Routes::StoreCodeCanvas,  Routes::LeagueCodeCanvas,
        Routes::ConsentsCanvas,
    };
    // The whole text must match, so a route with anything added is refused.
    return std::any_of(std::begin(kOpenable), std::end(kOpenable),
                       [&](const char* r) { return route == r; });
}

}  // namespace Vornak::HighlightLinks
