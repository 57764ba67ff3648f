#pragma once
// Texts packed small for storage or transport: Base64 of the text's UTF-8
// byte count (4 bytes, little-endian, signed) followed by the bytes gzipped.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Trelmo::NET35 {

// Input Decompress cannot read: bad Base64, a count it refuses, a stream that
// is cut short or corrupt.
class CompressedTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ExtensionMethods {
public:
    // Counts above this are refused before anything is inflated.
    static constexpr std::size_t kMaxDecompressedBytes = std::size_t{64} << 20;

    static std::string Compress(std::string_view text);
    // Returns the inflated bytes, at most the count's (a longer stream is cut
    // at the count, a shorter one gives what it holds). Raises
    // CompressedTextError for input it cannot read; memory grows with the
    // bytes actually inflated, never with the count alone.
    static std::string Decompress(std::string_view compressedText);

    static std::string ToBase64(std::string_view bytes);
    // Whitespace is skipped; anything else outside the alphabet, or padding
    // anywhere but at the end, raises CompressedTextError.
    static std::string FromBase64(std::string_view text);
};

}  // namespace Trelmo::NET35
