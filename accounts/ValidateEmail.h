#pragma once
// The two e-mail rules. Both run on a bounded matcher: an address crafted to
// make matching slow ends as not valid. Neither ever throws.
#include <string>
#include <string_view>

namespace Vornak {

// The address as it is sent: the typed text without surrounding white space.
std::string TrimEmail(std::string_view email);

// The authentication windows' rule (registration, forgotten password). It
// looks at the trimmed address lower-cased (ASCII only), so a capital that a
// phone keyboard put in does not refuse an address.
bool IsEmailValid(std::string_view email);

// The profile's rule: the domain mapped to its ASCII form, then a stricter
// pattern, ignoring case.
class ValidateEmail {
public:
    // Set while mapping the domain when the mapping refuses it.
    bool invalid = false;

    bool IsValidEmail(std::string_view text);
};

}  // namespace Vornak
