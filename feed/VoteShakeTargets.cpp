/*
 * Turns a vote's identifier into an option and a vote count into display text. FindTarget picks
 * its way of matching by the question's TargetsType, while Share and ShareText form a chain: the
 * first rounds to two decimals, the second prints that number. The only state is the separator, an
 * override that wins over a culture value read once.
 */
#include "feed/VoteShakeTargets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>

#include "prediction/QuestionOdds.h"

namespace Vornak {

namespace {

using Entities::Enums::TargetType;
using Entities::Targets::CompetitorTarget;
using Entities::Targets::TextTarget;

// Zero means no override, so the culture's separator is used.
char overrideSeparator = 0;

char CultureSeparator() {
    try {
        const std::locale culture("");
        return std::use_facet<std::numpunct<char>>(culture).decimal_point();
    } catch (const std::exception&) {
        // Constructing the locale throws when the environment names one the system does not have.
        return '.';
    }
}

}  // namespace

VoteShakeTargets::TargetPtr VoteShakeTargets::FindTarget(
    const Entities::Abstraction::Question& question, const std::string& identifier) {
    if (!question.Targets || identifier.empty()) return nullptr;
    const auto& targets = *question.Targets;
    switch (question.TargetsType) {
        case TargetType::Text: {
            // The whole list is searched by Identifier before any index is tried: with Identifiers
            // "1" and "0", the text "1" gives the first option, not the second.
            for (const auto& target : targets)
                if (auto text = std::dynamic_pointer_cast<TextTarget>(target);
                    text && text->Identifier == identifier)
                    return target;
            std::size_t index = 0;
            const char* end = identifier.data() + identifier.size();
            auto [stop, error] = std::from_chars(identifier.data(), end, index);
            // The number must fill the whole text and lie in the list: of three options "2" gives
            // the last, while "3", "2a" and "-1" give null.
            if (error != std::errc() || stop != end || index >= targets.size()) return nullptr;
            return std::dynamic_pointer_cast<TextTarget>(targets[index]) ? targets[index] : nullptr;
        }
        case TargetType::Competitor:
            for (const auto& target : targets)
                if (auto competitor = std::dynamic_pointer_cast<CompetitorTarget>(target);
                    competitor && competitor->Competitor &&
                    competitor->Competitor->_id == identifier)
                    return target;
            return nullptr;
        default:
            return nullptr;
    }
}

std::string VoteShakeTargets::Identifier(const TargetPtr& target) {
    return QuestionOdds::GetTargetID(target);
}

double VoteShakeTargets::Share(long long count, long long total) {
    if (total <= 0) return 0;
    // A count above the total is cut to it, so a share never passes 100.
    count = std::clamp(count, 0LL, total);
    // For 1 of 3 this is about 33.3333; times 100 it rounds to 3333, which gives 33.33.
    const float percent = static_cast<float>(count) / static_cast<float>(total) * 100.0f;
    // The default rounding mode rounds halves to even.
    return std::nearbyint(static_cast<double>(percent) * 100.0) / 100.0;
}

std::string VoteShakeTargets::ShareText(double share, char decimalSeparator) {
    char digits[64];
    // Locale-free, whatever the process's C locale says.
    auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, share, std::chars_format::fixed, 2);
    std::string text = error == std::errc() ? std::string(digits, end) : "0";
    // Trimming stops at the dot, so "100.00" becomes "100" and keeps its own zeros; "12.50"
    // becomes "12.5", or "12,5" with a comma.
    if (auto dot = text.find('.'); dot != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.')
            text.pop_back();
        else
            text[dot] = decimalSeparator;
    }
    return text + "%";
}

char VoteShakeTargets::DecimalSeparator() {
    if (overrideSeparator) return overrideSeparator;
    static const char culture = CultureSeparator();
    return culture;
}

void VoteShakeTargets::SetDecimalSeparator(char separator) {
    overrideSeparator = separator;
}

}  // namespace Vornak
