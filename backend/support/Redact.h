#pragma once
// The one way an address reaches a log line: the user part, query and
// fragment are left out (engine::LoggableAddress), and secrets it carries in
// its path (the session token of the session check, or any token held) are
// cut out, both as written and percent-encoded. "/api/auth/12/<token>" is
// logged as "/api/auth/12/".
#include <initializer_list>
#include <string>
#include <string_view>

namespace Vornak::Support {

class Redact {
public:
    // Empty secrets are ignored.
    static std::string Address(std::string_view address,
                               std::initializer_list<std::string_view> secrets);
    // Any text (a reply body may echo the address it was sent to) with the
    // secrets cut out, as written and percent-encoded.
    static std::string Text(std::string text, std::initializer_list<std::string_view> secrets);
};

}  // namespace Vornak::Support
