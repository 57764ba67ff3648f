#include "backend/support/Redact.h"

#include "engine/net/AddressRule.h"
#include "engine/net/UrlEncoding.h"

namespace Vornak::Support {
namespace {

void cutAll(std::string& text, std::string_view secret) {
    if (secret.empty()) return;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
        text.erase(at, secret.size());
}

}  // namespace

std::string Redact::Address(std::string_view address,
                            std::initializer_list<std::string_view> secrets) {
    std::string out = engine::LoggableAddress(address);
    for (std::string_view secret : secrets) {
        if (secret.empty()) continue;
        cutAll(out, engine::EncodePathSegment(secret));
        cutAll(out, secret);
    }
    return out;
}

}  // namespace Vornak::Support
