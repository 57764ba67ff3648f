/*
 * Checks that upper-casing, number text, HTML colours and placeholder formatting give fixed
 * results whatever the C locale is. Most tests first hold a CommaLocale, which switches the whole
 * process to a decimal-comma locale and puts the old one back when the test's scope ends.
 */
#include <clocale>

#include <gtest/gtest.h>

#include "engine/ui/TextFormat.h"

namespace {

using engine::ui::Color;
using engine::ui::TextFormat;

// Runs with a decimal-comma locale when the system has one.
struct CommaLocale {
    // Copied into a string because a later setlocale call may overwrite the returned buffer. It
    // must be declared before the member that switches the locale, since members are initialised
    // in that order.
    std::string old = std::setlocale(LC_ALL, nullptr);
    bool set = std::setlocale(LC_ALL, "pt_BR.UTF-8") != nullptr ||
               std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    ~CommaLocale() { std::setlocale(LC_ALL, old.c_str()); }
};

TEST(TextFormat, UpperCaseIsTheSameEverywhere) {
    CommaLocale locale;
    EXPECT_EQ(TextFormat::ToUpperInvariant("istanbul ıi"), "ISTANBUL II");
    EXPECT_EQ(TextFormat::ToUpperInvariant("straße ção"), "STRAßE ÇÃO");
    // The literals are split so that the hex escapes do not swallow the b and B after them. The
    // invalid byte becomes U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(TextFormat::ToUpperInvariant("a\xff"
                                           "b"),
              "A\xEF\xBF\xBD"
              "B");
}

TEST(TextFormat, NumbersIgnoreTheLocale) {
    CommaLocale locale;
    EXPECT_EQ(TextFormat::Number(0.5), "0.5");
    EXPECT_EQ(TextFormat::Number(1234.5, 2), "1234.50");
    EXPECT_EQ(TextFormat::Number(-3LL), "-3");
    EXPECT_EQ(TextFormat::ParseNumber("0.25"), 0.25);
    EXPECT_FALSE(TextFormat::ParseNumber("0,25"));
    EXPECT_FALSE(TextFormat::ParseNumber(""));
    EXPECT_FALSE(TextFormat::ParseNumber("1 "));
}

TEST(TextFormat, HtmlColours) {
    struct Case {
        const char* text;
        std::optional<Color> want;
    };
    const Case cases[] = {
        {"#F00", Color{1, 0, 0, 1}},
        {"#ff000080", Color{1, 0, 0, 128 / 255.f}},
        {"#00FF00", Color{0, 1, 0, 1}},
        {"#FFFF", Color{1, 1, 1, 1}},
        {"Orange", Color{1, 165 / 255.f, 0, 1}},
        {"#12345", std::nullopt},
        {"#GG0000", std::nullopt},
        {"E99632", std::nullopt},
        {"", std::nullopt},
        {"nocolour", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFormat::ParseHtmlColor(c.text), c.want) << c.text;
    EXPECT_EQ(TextFormat::ToHtmlRGB(*TextFormat::ParseHtmlColor("#E99632")), "E99632");
    // Alpha 0.5 is 127.5 out of 255 and rounds up to 128, hex 80.
    EXPECT_EQ(TextFormat::ToHtmlRGBA(Color{1, 0, 0, 0.5f}), "FF000080");
}

TEST(TextFormat, CompositeFormatting) {
    CommaLocale locale;
    EXPECT_EQ(TextFormat::Format("{0} seconds", 2.5), "2.5 seconds");
    EXPECT_EQ(TextFormat::Format("{1}/{0} {{x}} {2}", 1, "two", true), "two/1 {x} True");
    EXPECT_EQ(TextFormat::Format("Array lenght is only {0}.", 2), "Array lenght is only 2.");
    // An index past the arguments, a placeholder that is not a number and an unclosed brace each
    // throw.
    EXPECT_THROW(TextFormat::Format("{1}", 1), std::invalid_argument);
    EXPECT_THROW(TextFormat::Format("{x}", 1), std::invalid_argument);
    EXPECT_THROW(TextFormat::Format("{0", 1), std::invalid_argument);
}

}  // namespace
