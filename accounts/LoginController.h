#pragma once
// The sign-in screen's controller; so far only its analytics, which the
// session loader also sends for a new guest.
#include <string>

namespace Vornak {

class LoginController {
public:
    // "Authentication.Login" with Status, LoginAttempt, ErrorMessage and
    // LoginType, in this order.
    static void SendLoginAnalytics(const std::string& status, int loginAttempt,
                                   const std::string& errorMsg, const std::string& loginType);
};

}  // namespace Vornak
