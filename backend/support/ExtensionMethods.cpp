/*
 * Packs text into Base64 and unpacks it again. Compress puts the byte count in four bytes, gzips
 * the text behind them through zlib and passes the whole to ToBase64; Decompress runs the same
 * steps backwards and uses the count as a ceiling on its output. Both directions must agree on the
 * alphabet, the count's layout and the gzip wrapping. No state is kept between calls, and failures
 * leave as exceptions.
 */
#include "backend/support/ExtensionMethods.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace Trelmo::NET35 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kGzipWindow = 15 + 16;  // the largest window, with a gzip header and trailer
constexpr std::size_t kInflateStep = 64 * 1024;

constexpr std::array<std::int8_t, 256> DecodeTable() {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    // Stops at 64 so the terminating NUL stays -1 like other foreign bytes; 'A' maps to 0, 'a' to
    // 26, '/' to 63.
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = std::int8_t(i);
    return table;
}
constexpr auto kDecode = DecodeTable();

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Ends the zlib stream however the function leaves.
struct Inflater {
    // Zeroed because zlib reads the allocator fields at init, where null selects its own. `open`
    // is set only after init succeeds, so a failed init is not ended.
    z_stream stream{};
    bool open = false;
    ~Inflater() {
        if (open) inflateEnd(&stream);
    }
};
struct Deflater {
    z_stream stream{};
    bool open = false;
    ~Deflater() {
        if (open) deflateEnd(&stream);
    }
};

}  // namespace

std::string ExtensionMethods::ToBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    auto at = [&](std::size_t k) {
        // Through unsigned char first, or a byte of 0x80 and above could sign-extend and spill
        // into its neighbours' bits.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k]));
    };
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t n = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(n >> shift) & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes remain, padded with zero bits: "A" (0x41) gives 16 and 16, so "QQ==".
        std::uint32_t n = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string ExtensionMethods::FromBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int filled = 0;   // characters in the current group
    int padding = 0;  // '=' seen; nothing but whitespace and '=' may follow
    for (char c : text) {
        if (IsSpace(c)) continue;
        if (c == '=') {
            // Padding needs at least two characters in the open group, since one holds only 6
            // bits, and may not take the group past four. After a whole group `filled` is 0, so a
            // stray '=' fails here too.
            if (filled < 2 || ++padding + filled > 4)
                throw CompressedTextError("Not Base64: misplaced padding");
            continue;
        }
        int value = kDecode[static_cast<unsigned char>(c)];
        if (value < 0 || padding > 0) throw CompressedTextError("Not Base64: unexpected character");
        group = group << 6 | static_cast<std::uint32_t>(value);
        if (++filled == 4) {
            out += static_cast<char>(group >> 16);
            out += static_cast<char>(group >> 8);
            out += static_cast<char>(group);
            group = 0;
            filled = 0;
        }
    }
    if (filled == 0) return out;
    if (filled + padding != 4) throw CompressedTextError("Not Base64: the length is not whole");
    // Shifts a short group up to the full 24 bits so its bytes sit where a whole group's do:
    // "QQ==" leaves 1040, shifted by 12, and the top byte is 65, 'A'.
    group <<= 6 * (4 - filled);
    out += static_cast<char>(group >> 16);
    if (filled == 3) out += static_cast<char>(group >> 8);
    return out;
}

std::string ExtensionMethods::Compress(std::string_view text) {
    // The count is read back as a signed 32-bit number, so a longer text would come out negative.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("Text too long to compress");
    auto count = static_cast<std::uint32_t>(text.size());
    std::string packed(4, '\0');
    // Lowest byte first whatever the machine's own order: 300 is stored as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) packed[i] = static_cast<char>((count >> (8 * i)) & 0xFF);

    Deflater d;
    if (deflateInit2(&d.stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("Compression could not start");
    d.open = true;
    // The bound is the worst case for this stream's settings, which lets a single Z_FINISH call
    // complete; anything but Z_STREAM_END is therefore a failure.
    std::size_t bound = deflateBound(&d.stream, static_cast<uLong>(text.size()));
    packed.resize(4 + bound);
    d.stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    d.stream.avail_in = static_cast<uInt>(text.size());
    d.stream.next_out = reinterpret_cast<Bytef*>(packed.data() + 4);
    d.stream.avail_out = static_cast<uInt>(bound);
    if (deflate(&d.stream, Z_FINISH) != Z_STREAM_END)
        throw std::runtime_error("Compression failed");
    packed.resize(4 + d.stream.total_out);
    return ToBase64(packed);
}

std::string ExtensionMethods::Decompress(std::string_view compressedText) {
    std::string packed = FromBase64(compressedText);
    if (packed.size() < 4) throw CompressedTextError("Compressed text too short for its count");
    std::uint32_t raw = 0;
    for (int i = 0; i < 4; ++i)
        raw |= std::uint32_t(static_cast<unsigned char>(packed[i])) << (8 * i);
    auto count = static_cast<std::int32_t>(raw);
    if (count < 0) throw CompressedTextError("Compressed text has a negative count");
    if (static_cast<std::size_t>(count) > kMaxDecompressedBytes)
        throw CompressedTextError("Compressed text's count is too large");
    auto limit = static_cast<std::size_t>(count);

    Inflater z;
    if (inflateInit2(&z.stream, kGzipWindow) != Z_OK)
        throw std::runtime_error("Decompression could not start");
    z.open = true;
    // The stream reads straight from `packed`, which must stay alive and unchanged until inflating
    // ends.
    z.stream.next_in = reinterpret_cast<Bytef*>(packed.data() + 4);
    z.stream.avail_in = static_cast<uInt>(packed.size() - 4);

    std::string out;
    char spill[256];  // once the count is reached: tells the stream's end from more bytes
    for (;;) {
        bool full = out.size() == limit;
        std::size_t before = out.size();
        // Output grows by at most 64 KiB a turn: a count of 100000 gives room for 65536, then
        // 34464, then the spill buffer. A count of 0 starts with the spill.
        std::size_t room = full ? sizeof spill : std::min(limit - before, kInflateStep);
        if (!full) out.resize(before + room);
        z.stream.next_out = reinterpret_cast<Bytef*>(full ? spill : out.data() + before);
        z.stream.avail_out = static_cast<uInt>(room);
        int result = inflate(&z.stream, Z_NO_FLUSH);
        std::size_t produced = room - z.stream.avail_out;
        // Trims the unused room, so `out` holds only inflated bytes and its size is the next write
        // position.
        if (!full) out.resize(before + produced);
        if (result == Z_STREAM_END) return out;
        if (full && produced > 0) return out;  // longer than its count: the count's bytes
        // Z_OK means some input was used or output made, so the loop cannot spin; with no input
        // left, the next call reports Z_BUF_ERROR.
        if (result == Z_OK) continue;
        if (result == Z_BUF_ERROR && z.stream.avail_in == 0)
            throw CompressedTextError("Compressed stream ends early");
        throw CompressedTextError("Compressed stream is corrupt");
    }
}

}  // namespace Trelmo::NET35
