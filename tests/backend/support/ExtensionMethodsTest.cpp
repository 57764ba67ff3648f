/*
 * Checks the compressed text format and the errors raised for damaged input. Compress gives Base64
 * over a four-byte little-endian byte count followed by a gzip stream, and Decompress reverses it.
 * The helpers make bad input by decoding a good text, changing or cutting its bytes and encoding
 * it again, so each case differs from valid text in one known place. The last test runs in a child
 * process, because its memory limit could not be undone safely in the test process.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "backend/support/ExtensionMethods.h"

namespace {

using Trelmo::NET35::CompressedTextError;
using Trelmo::NET35::ExtensionMethods;

// `compressed` with its count replaced.
std::string WithCount(const std::string& compressed, std::uint32_t count) {
    // Overwrites the first four bytes in place, so the decoded text must have at least four. The
    // lowest byte goes first: a count of 100 becomes 64 00 00 00 in hex.
    std::string packed = ExtensionMethods::FromBase64(compressed);
    for (int i = 0; i < 4; ++i) packed[i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    return ExtensionMethods::ToBase64(packed);
}

// `compressed` with its packed bytes cut to `size`.
std::string Cut(const std::string& compressed, std::size_t size) {
    return ExtensionMethods::ToBase64(ExtensionMethods::FromBase64(compressed).substr(0, size));
}

// What Decompress raised, or "returned".
std::string Outcome(const std::string& text) {
    // Catches CompressedTextError alone; another exception type escapes and fails the calling test
    // instead of passing as an outcome.
    try {
        ExtensionMethods::Decompress(text);
        return "returned";
    } catch (const CompressedTextError& e) {
        return e.what();
    }
}

TEST(ExtensionMethodsTest, DecompressUndoesCompress) {
    std::string large;
    // Gives about 249,000 bytes of text, so the round trip is also tried well beyond a short
    // string.
    for (int i = 0; i < 20000; ++i) large += "línea " + std::to_string(i) + "\n";
    for (std::string text :
         {std::string(), std::string("plain ASCII text"), std::string("ñandú · 日本語 · emoji 😀"),
          std::string("a\0b", 3), large})
        EXPECT_EQ(ExtensionMethods::Decompress(ExtensionMethods::Compress(text)), text);
}

TEST(ExtensionMethodsTest, CompressedTextStartsWithTheByteCountLittleEndian) {
    std::string packed = ExtensionMethods::FromBase64(ExtensionMethods::Compress("ñ"));  // 2 bytes
    ASSERT_GE(packed.size(), 6u);
    // The length 4 is given because a plain literal would end at its first NUL.
    EXPECT_EQ(packed.substr(0, 4), std::string("\x02\0\0\0", 4));
    EXPECT_EQ(packed.substr(4, 2), "\x1f\x8b");  // gzip's magic
}

TEST(ExtensionMethodsTest, Base64MatchesTheStandardAlphabetAndPadding) {
    // The bytes fb ff split into the six-bit values 62, 63 and 60, which reaches + and /, the last
    // two characters of the alphabet, and needs one padding sign.
    struct Case {
        std::string bytes, text;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xfb\xff", "+/8="}};
    for (const auto& c : cases) {
        EXPECT_EQ(ExtensionMethods::ToBase64(c.bytes), c.text);
        EXPECT_EQ(ExtensionMethods::FromBase64(c.text), c.bytes);
    }
    EXPECT_EQ(ExtensionMethods::FromBase64("Zm9v\r\nZg=="), "foof");
}

TEST(ExtensionMethodsTest, UnreadableInputRaisesAClearError) {
    std::string good = ExtensionMethods::Compress("hello, world");
    std::string packed = ExtensionMethods::FromBase64(good);
    std::string notGzip = packed;
    // Index 4 is the first byte after the count, where the gzip magic starts.
    notGzip[4] = 'x';
    std::string badCheck = packed;
    // A gzip stream ends with four CRC bytes and four length bytes, so size - 8 is the first CRC
    // byte. Flipping one bit leaves the data readable but the check wrong.
    badCheck[packed.size() - 8] ^= 1;  // the trailer's CRC
    // Cutting 12 bytes removes the 8-byte trailer and 4 bytes before it. 0xFFFFFFFF is -1 as a
    // signed 32-bit count, while 0x7FFFFFFF is still positive and so meets the cap instead.
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    } cases[] = {
        {"a character outside Base64", "Zm9v!A==", "Not Base64: unexpected character"},
        {"data after padding", "Zg==Zg==", "Not Base64: unexpected character"},
        {"a partial group", "Zm9vZ", "Not Base64: the length is not whole"},
        {"no count", ExtensionMethods::ToBase64("ab"), "Compressed text too short for its count"},
        {"a stream cut short", Cut(good, packed.size() - 12), "Compressed stream ends early"},
        {"a count alone", Cut(good, 4), "Compressed stream ends early"},
        {"not gzip", ExtensionMethods::ToBase64(notGzip), "Compressed stream is corrupt"},
        {"a wrong check", ExtensionMethods::ToBase64(badCheck), "Compressed stream is corrupt"},
        {"a negative count", WithCount(good, 0xFFFFFFFFu), "Compressed text has a negative count"},
        {"a count over the cap", WithCount(good, (64u << 20) + 1),
         "Compressed text's count is too large"},
        {"the largest count", WithCount(good, 0x7FFFFFFFu), "Compressed text's count is too large"},
    };
    for (const auto& c : cases) EXPECT_EQ(Outcome(c.text), c.error) << c.name;
}

TEST(ExtensionMethodsTest, ACountThatDiffersFromTheStreamGivesOnlyTheInflatedBytes) {
    std::string good = ExtensionMethods::Compress("hello, world");
    // The stream holds 12 bytes. A count of 100 adds no filler after them, and a smaller count
    // cuts the result short.
    EXPECT_EQ(ExtensionMethods::Decompress(WithCount(good, 100)), "hello, world");  // no NULs
    EXPECT_EQ(ExtensionMethods::Decompress(WithCount(good, 5)), "hello");
    EXPECT_EQ(ExtensionMethods::Decompress(WithCount(good, 0)), "");
}

// Exits 0 when `text` decompresses to `expected` with the address space held
// to 32 MiB above what the process already has.
[[noreturn]] void DecompressWithinTightAddressSpace(const std::string& text,
                                                    const std::string& expected) {
    long pages = 0;
    // The first number in statm is the process's total address space in pages, the same quantity
    // RLIMIT_AS limits.
    std::ifstream("/proc/self/statm") >> pages;
    rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    rlimit limit{now + (rlim_t{32} << 20), now + (rlim_t{32} << 20)};
    // Exit code 2 keeps a limit that could not be set apart from a wrong result, which exits with
    // 1.
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
    std::_Exit(ExtensionMethods::Decompress(text) == expected ? 0 : 1);
}

// Memory follows the inflated bytes, not the count: a count at the cap over a
// short stream decompresses within little room.
TEST(ExtensionMethodsTest, ACountAtTheCapAllocatesOnlyWhatTheStreamInflates) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve address space of their own";
#else
    // The threadsafe style starts the test binary afresh for the child instead of continuing from
    // a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A count over 64 MiB is refused in the error cases above, so a buffer sized from a count at
    // the cap would not fit in the 32 MiB of room.
    std::string atCap =
        WithCount(ExtensionMethods::Compress("short"),
                  static_cast<std::uint32_t>(ExtensionMethods::kMaxDecompressedBytes));
    EXPECT_EXIT(DecompressWithinTightAddressSpace(atCap, "short"), ::testing::ExitedWithCode(0),
                "");
#endif
}

}  // namespace
