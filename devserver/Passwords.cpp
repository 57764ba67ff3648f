/*
 * Turns passwords into salted PBKDF2 records and checks passwords against them. Hash joins the
 * scheme, iteration count, salt and hash with "$"; Verify reads the fields in that order and
 * derives again with the record's own salt and count. Nothing is shared between calls, so neither
 * needs a lock. Failure shows as an empty record or as false, and callers must not store an empty
 * record.
 */
#include "devserver/Passwords.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <optional>
#include <vector>

namespace devserver::Passwords {

namespace {

// Can be changed without breaking stored records, since each carries its own count.
constexpr int kIterations = 100'000;
constexpr std::size_t kSaltBytes = 16;
// Verify insists on this size, so changing it makes every stored record fail.
constexpr std::size_t kHashBytes = 32;
constexpr std::string_view kScheme = "pbkdf2-sha256";

std::string Hex(const std::vector<unsigned char>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0xf];
    }
    return out;
}

// Refuses empty text and odd lengths, so each byte has exactly two digits.
std::optional<std::vector<unsigned char>> FromHex(std::string_view text) {
    if (text.size() % 2 != 0 || text.empty()) return std::nullopt;
    std::vector<unsigned char> out(text.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, value, 16);
        // from_chars stops quietly at a bad character: "1g" reads as 1 but ends one short.
        if (ec != std::errc() || end != text.data() + 2 * i + 2) return std::nullopt;
        out[i] = static_cast<unsigned char>(value);
    }
    return out;
}

std::optional<std::vector<unsigned char>> Derive(std::string_view password,
                                                 const std::vector<unsigned char>& salt,
                                                 int iterations, std::size_t length) {
    std::vector<unsigned char> out(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(out.size()), out.data()) != 1) {
        return std::nullopt;
    }
    return out;
}

// The next "$"-separated field of `rest`, consumed.
std::string_view Field(std::string_view& rest) {
    // Without a "$" the whole rest is the field, and rest becomes empty.
    std::size_t end = rest.find('$');
    std::string_view field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return field;
}

}  // namespace

std::string Hash(std::string_view password) {
    if (password.empty()) return {};
    std::vector<unsigned char> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return {};
    auto hash = Derive(password, salt, kIterations, kHashBytes);
    if (!hash) return {};
    return std::string(kScheme) + "$" + std::to_string(kIterations) + "$" + Hex(salt) + "$" +
           Hex(*hash);
}

bool Verify(std::string_view record, std::string_view password) {
    if (record.empty() || password.empty()) return false;
    std::string_view rest = record;
    if (Field(rest) != kScheme) return false;
    std::string_view count = Field(rest);
    int iterations = 0;
    auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), iterations);
    // The upper limit bounds how long a single check can run.
    if (ec != std::errc() || end != count.data() + count.size() || iterations < 1 ||
        iterations > 10'000'000) {
        return false;
    }
    auto salt = FromHex(Field(rest));
    auto expected = FromHex(Field(rest));
    // A shorter hash would match the start of any longer one.
    if (!salt || !expected || expected->size() != kHashBytes || !rest.empty()) return false;
    auto actual = Derive(password, *salt, iterations, expected->size());
    // Compares in constant time, so timing does not tell how many bytes matched.
    return actual && CRYPTO_memcmp(actual->data(), expected->data(), actual->size()) == 0;
}

}  // namespace devserver::Passwords
