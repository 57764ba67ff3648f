#pragma once
// The local back end's password store: a password is kept only as a salted
// hash (PBKDF2-HMAC-SHA256, a random salt of its own), written as
// "pbkdf2-sha256$ITERATIONS$SALT$HASH" (hex). Neither the password nor its
// hash is ever logged. Safe to call from any thread.
#include <string>
#include <string_view>

namespace devserver::Passwords {

// A new record of `password`; an empty password gives an empty record (no
// password), and so does a failure of the random source.
std::string Hash(std::string_view password);
// Whether `password` is the one `record` was made from; false for an empty or
// unreadable record. Compares in constant time.
bool Verify(std::string_view record, std::string_view password);

}  // namespace devserver::Passwords
