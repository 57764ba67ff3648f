/*
 * Checks e-mail addresses against two separate patterns and trims them for sending. IsEmailValid
 * trims and lower-cases, then applies WindowRule. ValidateEmail::IsValidEmail takes the text
 * untrimmed, finds the domain with DomainPart, maps it to ASCII and applies ProfileRule to the
 * result. Each pattern is built on first use and then shared by later calls.
 */
#include "accounts/ValidateEmail.h"

#include "engine/AsciiCase.h"
#include "engine/text/DomainNames.h"
#include "engine/text/Pattern.h"

namespace Vornak {

namespace {

using engine::text::MatchOutcome;
using engine::text::Pattern;
using engine::text::PatternOptions;

// The letter classes list a-z only and case is not ignored, so the text must be lower-cased before
// it gets here.
const Pattern& WindowRule() {
    static const Pattern rule(
        R"re(^((([a-z]|\d|[!#\$%&'\*\+\-\/=\?\^_`{\|}~]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])+(\.([a-z]|\d|[!#\$%&'\*\+\-\/=\?\^_`{\|}~]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])+)*)|((\x22)((((\x20|\x09)*(\x0d\x0a))?(\x20|\x09)+)?(([\x01-\x08\x0b\x0c\x0e-\x1f\x7f]|\x21|[\x23-\x5b]|[\x5d-\x7e]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])|(\\([\x01-\x09\x0b\x0c\x0d-\x7f]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF]))))*(((\x20|\x09)*(\x0d\x0a))?(\x20|\x09)+)?(\x22)))@((([a-z]|\d|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])|(([a-z]|\d|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])([a-z]|\d|-|\.|_|~|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])*([a-z]|\d|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])))\.)+(([a-z]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])|(([a-z]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])([a-z]|\d|-|\.|_|~|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])*([a-z]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])))\.?$)re",
        PatternOptions{.unicodeEscapes = true});
    return rule;
}

const Pattern& DomainPart() {
    static const Pattern part(R"re((@)(.+)$)re");
    return part;
}

// The conditionals test the next character by lookahead, as the rule's
// expression conditions mean.
const Pattern& ProfileRule() {
    static const Pattern rule(
        R"re(^(?(?=")(".+?(?<!\\)"@)|(([0-9a-z]((\.(?!\.))|[-!#\$%&'\*\+/=\?\^`\{\}\|~\w])*)(?<=[0-9a-z])@))(?(?=\[)(\[(\d{1,3}\.){3}\d{1,3}\])|(([0-9a-z][-0-9a-z]*[0-9a-z]*\.)+[a-z0-9][\-a-z0-9]{0,22}[a-z0-9]))$)re",
        PatternOptions{.ignoreCase = true});
    return rule;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string TrimEmail(std::string_view email) {
    std::size_t start = 0;
    std::size_t end = email.size();
    while (start < end && IsSpace(email[start])) ++start;
    while (end > start && IsSpace(email[end - 1])) --end;
    return std::string(email.substr(start, end - start));
}

bool IsEmailValid(std::string_view email) {
    std::string lowered = TrimEmail(email);
    for (char& c : lowered) c = engine::AsciiLower(c);
    return WindowRule().Matches(lowered);
}

bool ValidateEmail::IsValidEmail(std::string_view text) {
    // Cleared on each call, so a refused domain does not spoil the next check.
    invalid = false;
    if (text.empty()) return false;
    MatchOutcome outcome = MatchOutcome::NoMatch;
    std::vector<std::string> groups = DomainPart().Groups(text, &outcome);
    std::string mapped(text);
    if (outcome == MatchOutcome::Matched && groups.size() > 2) {
        // Group 2 runs to the end of the text.
        const std::string& domain = groups[2];
        if (auto ascii = engine::text::DomainToAscii(domain)) {
            mapped = std::string(text.substr(0, text.size() - domain.size())) + *ascii;
        } else {
            invalid = true;
        }
    } else if (outcome != MatchOutcome::NoMatch) {
        // The matcher ended without a usable answer, which counts as not valid. A plain NoMatch
        // goes on instead and fails in ProfileRule, which requires an @.
        return false;
    }
    if (invalid) return false;
    return ProfileRule().Matches(mapped);
}

}  // namespace Vornak
