#pragma once
// One country's phone format and the typing mask of the phone fields.
#include <map>
#include <string>

#include "backend/entities/Constants.h"

namespace Vornak::Entities {

struct FormatNumber : MongoDB::Shared {
    PrefixedKey<KeyPrefixes::FormatNumberCountryName> CountryNameKey;
    Text Format;  // "#" is a digit position, any other character a separator
    Text CountryCode;
    Text SearchKey;

    // The text to show after the user changed the field to `currentValue`:
    // refused (the previous text) when longer than the mask, otherwise with
    // the separators at the last two positions put in. Works on characters,
    // not bytes.
    std::string SetFormat(std::string_view currentValue);
    // CountryCode followed by every decimal digit of `value`.
    std::string GetCellphone(std::string_view value) const;

private:
    std::map<std::size_t, std::u32string> separators_;
    std::u32string lastValue_;
    bool built_ = false;
};
VORNAK_JSON(FormatNumber, MongoDB::Shared, CountryNameKey, Format, CountryCode, SearchKey);

}  // namespace Vornak::Entities
