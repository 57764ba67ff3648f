#pragma once
// What a highlight's link is and where it may lead. Links come from the back
// end, so each is taken apart, never searched: a video link by its parsed
// host, an in-app link only to a route that needs no parameter record, and a
// league code as it stands after its prefix (the gateway encodes it as one
// path segment).
#include <optional>
#include <string>
#include <string_view>

namespace Vornak::HighlightLinks {

inline constexpr std::string_view kScheme = "vornak://";
inline constexpr std::string_view kLeaguePrefix = "vornak://league/";

// An http(s) link whose host is the video service's (`videoHost`, any case).
bool IsVideoLink(std::string_view link, std::string_view videoHost);
bool IsInAppLink(std::string_view link);
// The link with every "vornak:/" removed: vornak://mainmenu gives /mainmenu.
std::string RouteOf(std::string_view link);
// The route's first path word, in lower case, names a league.
bool IsLeagueRoute(std::string_view route);
// The code after "vornak://league/"; none when the link has no such prefix
// or no code.
std::optional<std::string> LeagueCodeOf(std::string_view link);
// Routes a link may open: those whose screens take no parameter record.
bool MayOpen(std::string_view route);

}  // namespace Vornak::HighlightLinks
