/*
 * Checks text matching by outcome: a match, a stop at a work limit, or a failure for a bad pattern
 * or bad subject. None of these may throw or hang. The last test maps domain names to ASCII, where
 * an empty optional means the name is refused.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/text/DomainNames.h"
#include "engine/text/Pattern.h"

namespace engine::text {
namespace {

TEST(PatternTest, CatastrophicBacktrackingStopsAtTheLimitInBoundedTime) {
    Pattern nested("^(a+)+$");
    ASSERT_TRUE(nested.Valid());
    EXPECT_TRUE(nested.Matches("aaaa"));
    auto start = std::chrono::steady_clock::now();
    // Forty letters can be split between the two nested repeats in 2^39 ways, and the final !
    // defeats each one, so the search has to give up at its limit.
    EXPECT_EQ(nested.Search(std::string(40, 'a') + "!"), MatchOutcome::LimitReached);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

TEST(PatternTest, SubjectsAndPatternsThatCannotBeMatchedFailInsteadOfThrowing) {
    EXPECT_EQ(Pattern("^a$").Search("\xff\xfe"), MatchOutcome::Failed);  // not UTF-8
    Pattern broken("(unclosed");
    EXPECT_FALSE(broken.Valid());
    EXPECT_EQ(broken.Search("unclosed"), MatchOutcome::Failed);
    // The whole text, so a trailing line break is not let through.
    EXPECT_FALSE(Pattern("^a$").Matches("a\n"));
}

TEST(PatternTest, OptionsAndGroups) {
    EXPECT_TRUE(Pattern("^[\\u00A0-\\uD7FF]$", {.unicodeEscapes = true}).Matches("é"));
    EXPECT_FALSE(Pattern("^[a-z]+$").Matches("Ab"));
    EXPECT_TRUE(Pattern("^[a-z]+$", {.ignoreCase = true}).Matches("Ab"));
    EXPECT_TRUE(Pattern("^\\w$").Matches("ü"));  // Unicode classes

    // The leftmost @ wins: group 0 is the whole match "@b@c", group 1 is "@" and group 2 the rest.
    auto groups = Pattern("(@)(.+)$").Groups("a@b@c");
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[2], "b@c");
    EXPECT_TRUE(Pattern("x").Groups("y").empty());
}

TEST(DomainNamesTest, MapsNonTransitionally) {
    struct Case {
        const char* domain;
        std::optional<std::string> ascii;
    } cases[] = {
        {"bücher.de", "xn--bcher-kva.de"},
        {"straße.de", "xn--strae-oqa.de"},  // not "strasse.de"
        {"Example.COM", "example.com"},
        {"-x.com", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DomainToAscii(c.domain), c.ascii) << c.domain;
}

}  // namespace
}  // namespace engine::text
