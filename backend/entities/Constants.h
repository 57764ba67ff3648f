#pragma once
// Translation-key prefixes and the key members that carry them.
#include <string>
#include <string_view>

#include "backend/entities/Shared.h"

namespace Vornak::Entities {

// Prefixes of records that have no prefix constant of their own.
struct Constants {
    static constexpr std::string_view ShakeNamePrefix = "[Shake_Name]";
    static constexpr std::string_view PrizeNamePrefix = "[Prize_Name]";
    static constexpr std::string_view QuizNamePrefix = "[Quiz_Name]";
    static constexpr std::string_view QuizPrizeNamePrefix = "[Quiz_PrizeTextDescription]";
    static constexpr std::string_view ImageDefaultVideoKey = "[Quiz_ImageDefaultVideo]";
    static constexpr std::string_view ImageBannerKey = "[Quiz_ImageBanner]";
    static constexpr std::string_view LeagueTermsNamePrefix = "[Terms_League]";
    static constexpr std::string_view TermsUrlPrefix = "[Terms]";
    static constexpr std::string_view NameKeyPrefix = "[EventEntry_Name]";
    static constexpr std::string_view LocationKeyPrefix = "[EventEntry_Location]";
};

// The prefixes that records keep as their own constants.
struct KeyPrefixes {
    static constexpr std::string_view TournamentName = "[Tournament_Name]";
    static constexpr std::string_view SportName = "[Sport_Name]";
    static constexpr std::string_view ProductName = "[Product_Name]";
    static constexpr std::string_view QuestionInstruction = "[Question_Instruction]";
    static constexpr std::string_view TextTargetName = "[TextTarget_Name]";
    static constexpr std::string_view OptionName = "[Option_Name]";
    static constexpr std::string_view OptionValue = "[Option_Value]";
    static constexpr std::string_view CouponRules = "[Coupon_Rules]";
    static constexpr std::string_view CouponTitle = "[Coupon_Title]";
    static constexpr std::string_view FormatNumberCountryName = "(FormatNumber_CountryName)";
};

// The key with its prefix, unless it already starts with it; null counts as
// empty, which gives the prefix alone.
std::string PrefixedKeyText(std::string_view prefix, const Text& raw);

enum class NullKey { Keep, AsEmpty };

// A translation key: the raw key from the back end, read back with its
// prefix. The JSON member is the prefixed form, so a copy written by the app
// reads back unchanged.
template <const std::string_view& Prefix, NullKey Null = NullKey::Keep>
class PrefixedKey {
public:
    PrefixedKey() = default;
    PrefixedKey(Text raw) { Set(std::move(raw)); }  // NOLINT: assigned like a text
    PrefixedKey& operator=(Text raw) {
        Set(std::move(raw));
        return *this;
    }

    std::string operator()() const { return PrefixedKeyText(Prefix, raw_); }
    const Text& Raw() const { return raw_; }
    static constexpr std::string_view prefix = Prefix;

    friend bool operator==(const PrefixedKey&, const PrefixedKey&) = default;

private:
    void Set(Text raw) {
        if (Null == NullKey::AsEmpty && !raw) raw.emplace();
        raw_ = std::move(raw);
    }
    Text raw_;
};

}  // namespace Vornak::Entities

namespace Vornak::Json {

template <const std::string_view& P, Entities::NullKey N>
struct Codec<Entities::PrefixedKey<P, N>> {
    static bool Read(Entities::PrefixedKey<P, N>& out, JsonValue value, ReadContext& cx) {
        Text raw;
        if (!Codec<Text>::Read(raw, value, cx)) return false;
        out = std::move(raw);
        return true;
    }
    static void Write(const Entities::PrefixedKey<P, N>& key, JsonWriter& w) { w.String(key()); }
};

}  // namespace Vornak::Json
