/*
 * Cuts secrets out of text, and an address is first shortened by engine::LoggableAddress and then
 * takes the same path.
 */
#include "backend/support/Redact.h"

#include "engine/net/AddressRule.h"
#include "engine/net/UrlEncoding.h"

namespace Vornak::Support {
namespace {

void cutAll(std::string& text, std::string_view secret) {
    // An empty needle is found at every position and erases nothing, so the loop would never end.
    if (secret.empty()) return;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
        text.erase(at, secret.size());
}

}  // namespace

std::string Redact::Address(std::string_view address,
                            std::initializer_list<std::string_view> secrets) {
    return Text(engine::LoggableAddress(address), secrets);
}

std::string Redact::Text(std::string text, std::initializer_list<std::string_view> secrets) {
    for (std::string_view secret : secrets) {
        if (secret.empty()) continue;
        // The encoded form goes first: for the secret "5%", cutting the raw form first would turn
        // "5%25" into "25".
        cutAll(text, engine::EncodePathSegment(secret));
        cutAll(text, secret);
    }
    return text;
}

}  // namespace Vornak::Support
