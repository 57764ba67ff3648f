/*
 * Pins down two separate address rules side by side: IsEmailValid, called the window rule here,
 * and ValidateEmail, the profile rule. They disagree on many inputs, so each table row carries
 * both answers, and replacing one rule by the other would change which addresses pass. The other
 * tests cover the flag that a refusal leaves behind, the time limit on inputs that invite
 * backtracking, and trimming.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "accounts/ValidateEmail.h"

namespace Vornak {
namespace {

std::string Repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

bool ProfileRule(const std::string& text) {
    // IsValidEmail leaves its outcome in the object's invalid flag, so each call gets a new object
    // and no row depends on the one before.
    ValidateEmail rule;
    return rule.IsValidEmail(text);
}

TEST(EmailRulesTest, BothRulesOnTheTable) {
    struct Case {
        std::string input;
        bool window;
        bool profile;
    } cases[] = {
        {"john@example.com", true, true},
        // Capitals as a phone keyboard types them pass the window rule too.
        {"John@Example.COM", true, true},
        {"j@bücher.de", true, true},
        {"\"j d\"@x.org", true, true},
        {"j@[1.2.3.4]", false, true},
        {"j@x.y.", true, false},
        {"j..k@x.com", false, false},
        {"j_@x.com", true, false},
        {"j@x_y.com", true, false},
        {"j@-x.com", false, false},
        {"j@x.abcdefghijklmnopqrstuvwxyz", true, false},
        {"a@b@c.com", false, false},
        {"", false, false},
        {"  ana@example.com \t", true, false},  // the window rule trims
        {"josé@exemplo.pt", true, false},
        {"ana@exemplo.pt\n", true, false},
        {"a b@x.com", false, false},
        {"\xff@x.com", false, false},  // not UTF-8
        {Repeat("a", 10'000) + "@x.com", false, false},
        {"a@" + Repeat("b", 10'000) + ".com", false, false},
    };
    for (const Case& c : cases) {
        // Keeps the rows of 10,000 characters out of the failure message.
        std::string shown = c.input.substr(0, 40);
        EXPECT_EQ(IsEmailValid(c.input), c.window) << "window: " << shown;
        EXPECT_EQ(ProfileRule(c.input), c.profile) << "profile: " << shown;
    }
}

TEST(EmailRulesTest, TheMappingRefusalIsReported) {
    ValidateEmail rule;
    EXPECT_FALSE(rule.IsValidEmail("j@-x.com"));
    EXPECT_TRUE(rule.invalid);
    // The same object is used on purpose: a good address must clear the flag set by the refused
    // one.
    EXPECT_TRUE(rule.IsValidEmail("j@x.com"));
    EXPECT_FALSE(rule.invalid);
}

TEST(EmailRulesTest, BacktrackingBaitEndsNotValidWithinTheBound) {
    // Each bait repeats a piece that can be split up in many ways and then ends so that no match
    // is possible. The first is 2 + 80 + 1 = 83 characters long.
    const std::string baits[] = {
        "j@" + Repeat("a.", 40) + "!",
        "j@" + Repeat("a-", 40) + "a",
        Repeat("a.", 40) + "@",
        "\"" + Repeat(" \t", 40) + "\x01",
        "\"" + Repeat("\\a", 40),
        "a@" + Repeat("aa-", 40) + ".a!",
        "a@" + Repeat("a0.", 60) + "-",
        "a@" + Repeat("a-a.", 100) + "-",
        "\"" + Repeat("a", 4000) + "@x.com",
    };
    for (const std::string& bait : baits) {
        auto start = std::chrono::steady_clock::now();
        bool window = IsEmailValid(bait);
        bool profile = ProfileRule(bait);
        auto took = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(window) << bait.substr(0, 30);
        EXPECT_FALSE(profile) << bait.substr(0, 30);
        // The 50 ms cover both rules together.
        EXPECT_LT(took, std::chrono::milliseconds(50)) << bait.substr(0, 30);
    }
}

TEST(EmailRulesTest, TrimKeepsWhatWasTyped) {
    // Only the blanks at the ends go; the capitals stay. Text made of blanks alone becomes empty.
    EXPECT_EQ(TrimEmail("  Ana@Example.com\t\n"), "Ana@Example.com");
    EXPECT_EQ(TrimEmail(" \t "), "");
}

}  // namespace
}  // namespace Vornak
