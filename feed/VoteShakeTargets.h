#pragma once
// A vote shake's options and shares, shared by the vote screen, the card and
// the result rows. A text option travels as its Identifier, a competitor
// option as the competitor's _id; reading one back matches the identifier
// first, and only a text option with no such Identifier is tried as its index
// (decimal, within the list), as older votes were sent.
#include <memory>
#include <string>

#include "backend/entities/Entry.h"

namespace Vornak {

class VoteShakeTargets {
public:
    using TargetPtr = std::shared_ptr<Entities::Abstraction::Target>;

    // The option that identifier names, by the question's TargetsType; null
    // when none does or the kind has no identifiers.
    static TargetPtr FindTarget(const Entities::Abstraction::Question& question,
                                const std::string& identifier);
    // What a vote for the option sends; empty for other kinds.
    static std::string Identifier(const TargetPtr& target);

    // Count / total × 100 in single precision, rounded to 2 decimals, halves
    // to even. A total of 0 or less gives 0; counts below 0 count as 0.
    static double Share(long long count, long long total);
    // "{share}%": the shortest form (50, 33.33, 0.12) with the separator.
    static std::string ShareText(double share, char decimalSeparator);

    // The decimal separator of the process's culture (its locale settings);
    // "." when they name none. SetDecimalSeparator overrides it (0 clears).
    static char DecimalSeparator();
    static void SetDecimalSeparator(char separator);
};

}  // namespace Vornak
