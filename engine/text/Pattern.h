#pragma once
// A compiled regular expression (PCRE2, UTF-8, Unicode classes) that matches
// under a match limit and a depth limit, so a crafted subject ends in bounded
// time: hitting a limit is its own outcome, never a match. Safe to share
// between threads once built.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

struct PatternOptions {
    bool ignoreCase = false;
    // \uhhhh escapes as in the patterns written for other engines.
    bool unicodeEscapes = false;
    // Attempts of the matcher before it gives up.
    unsigned matchLimit = 100'000;
    // How deep its backtracking may nest.
    unsigned depthLimit = 2'000;
};

enum class MatchOutcome { Matched, NoMatch, LimitReached, Failed };

class Pattern {
public:
    Pattern(std::string_view pattern, PatternOptions options = {});
    ~Pattern();
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;

    // False when the pattern did not compile (the reason is logged).
    bool Valid() const { return code_ != nullptr; }
    // The first match in `subject`; invalid UTF-8 is Failed.
    MatchOutcome Search(std::string_view subject) const;
    bool Matches(std::string_view subject) const {
        return Search(subject) == MatchOutcome::Matched;
    }
    // The first match's groups (0 is the whole match, an unset group is
    // empty), or nothing when it did not match.
    std::vector<std::string> Groups(std::string_view subject,
                                    MatchOutcome* outcome = nullptr) const;

private:
    struct Code;
    MatchOutcome Run(std::string_view subject, std::vector<std::string>* groups) const;

    Code* code_ = nullptr;
    PatternOptions options_;
};

}  // namespace engine::text
