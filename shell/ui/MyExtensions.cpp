/*
 * Parses colours with a red fallback and draws indices from one shared generator.
 */
#include "shell/ui/MyExtensions.h"

#include "engine/ui/TextFormat.h"

namespace Vornak {

engine::ui::Color MyExtensions::ConvertToColor(std::string_view hex) {
    return engine::ui::TextFormat::ParseHtmlColor(hex).value_or(engine::ui::Color::Red());
}

std::mt19937& MyExtensions::Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

int MyExtensions::Range(int count) {
    // Returning early keeps the distribution's upper bound from dropping below zero.
    if (count <= 1) return 0;
    return std::uniform_int_distribution<int>(0, count - 1)(Random());
}

}  // namespace Vornak
