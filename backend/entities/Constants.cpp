/*
 * Puts a translation-key prefix on raw text once: a key that already starts with it comes back
 * unchanged.
 */
#include "backend/entities/Constants.h"

namespace Vornak::Entities {

std::string PrefixedKeyText(std::string_view prefix, const Text& raw) {
    if (!raw) return std::string(prefix);
    if (std::string_view(*raw).starts_with(prefix)) return *raw;
    std::string key;
    key.reserve(prefix.size() + raw->size());
    key.append(prefix).append(*raw);
    return key;
}

}  // namespace Vornak::Entities
