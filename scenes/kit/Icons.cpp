/*
 * Turns an icon's name into its code point in the icon font, by binary search over a constant
 * table. The search relies on the table's byte-wise order by name, so a new icon must go in at its
 * sorted place, or it and its neighbours may not be found.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

namespace {

struct NamedIcon {
    std::string_view name;
    char32_t code;
};

// The icons the screens use, by their names in the icon font, sorted by name.
constexpr NamedIcon kIcons[] = {
    {"arrow_back", 0xe5c4},
    {"bolt", 0xea0b},
    {"check_circle", 0xe86c},
    {"chevron_right", 0xe5cc},
    {"close", 0xe5cd},
    {"cloud_off", 0xe2c1},
    {"confirmation_number", 0xe638},
    {"emoji_events", 0xea23},
    {"error_outline", 0xe001},
    {"fullscreen", 0xe5d0},
    {"groups", 0xf233},
    {"home", 0xe88a},
    {"info", 0xe88e},
    {"leaderboard", 0xf20c},
    {"lock", 0xe897},
    {"notifications", 0xe7f4},
    {"pause", 0xe034},
    {"person", 0xe7fd},
    {"play_arrow", 0xe037},
    {"quiz", 0xf04c},
    {"redeem", 0xe8b1},
    {"refresh", 0xe5d5},
    {"schedule", 0xe8b5},
    {"search", 0xe8b6},
    {"settings", 0xe8b8},
    {"share", 0xe80d},
    {"shopping_bag", 0xf1cc},
    {"sports_basketball", 0xea26},
    {"sports_mma", 0xea2c},
    {"sports_motorsports", 0xea2d},
    {"sports_soccer", 0xea2f},
    {"star", 0xe838},
    {"visibility", 0xe8f4},
    {"wifi_off", 0xe648},
    {"workspace_premium", 0xe7af},
};

}  // namespace

char32_t IconCodePoint(std::string_view name) {
    auto it =
        std::lower_bound(std::begin(kIcons), std::end(kIcons), name,
                         [](const NamedIcon& icon, std::string_view n) { return icon.name < n; });
    // The search stops at the first name not less than the one asked for, so equality still has to
    // be checked: "heart" stops at "home" and gives 0. The end test comes first because a name
    // past "workspace_premium" has no entry to read.
    return it != std::end(kIcons) && it->name == name ? it->code : 0;
}

}  // namespace Vornak::Scenes
