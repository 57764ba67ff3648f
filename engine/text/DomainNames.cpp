/*
 * Converts a UTF-8 domain name to ASCII through libidn2.
 */
#include "engine/text/DomainNames.h"

#include <idn2.h>

namespace engine::text {

std::optional<std::string> DomainToAscii(std::string_view domain) {
    std::string input(domain);
    // libidn2 reads up to the first NUL, so "a.com\0.b" would pass as "a.com".
    if (input.find('\0') != std::string::npos) return std::nullopt;
    char* output = nullptr;
    int rc = idn2_to_ascii_8z(input.c_str(), &output, IDN2_NONTRANSITIONAL | IDN2_NFC_INPUT);
    if (rc != IDN2_OK || !output) {
        idn2_free(output);
        return std::nullopt;
    }
    std::string ascii(output);
    idn2_free(output);
    return ascii;
}

}  // namespace engine::text
