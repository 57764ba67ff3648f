#pragma once
// International domain names in their ASCII form (IDNA2008 with the UTS #46
// mapping, non-transitional: "ß" stays a letter of its own, so "straße.de"
// becomes "xn--strae-oqa.de").
#include <optional>
#include <string>
#include <string_view>

namespace engine::text {

// The ASCII form of `domain` (UTF-8), or nothing when the mapping refuses it.
std::optional<std::string> DomainToAscii(std::string_view domain);

}  // namespace engine::text
