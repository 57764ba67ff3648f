#pragma once
// Sign-in and passwords. Bodies carry passwords: they are never logged.
#include <string>

#include "backend/entities/AuthenticationPackage.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class LoginApiGateway : public ApiGateway {
public:
    // POST "/api/login/signin" with the LoginPackage.
    static engine::Routine PostRegistrationRequest(Api::Login::LoginPackage loginPackage,
                                                   Action<Json::Ptr<Entities::Dashboard>> dashboard,
                                                   ErrorAction Error);
    // GET "/api/login/password/forgot/{email}", the e-mail as one encoded segment; text.
    static engine::Routine GetForgottenPasswordRequest(std::string email, TextAction status,
                                                       ErrorAction Error);
    // POST "/api/login/password/reset" {oldPassword, newPassword}; text.
    static engine::Routine PostPasswordChange(std::string oldPassword, std::string newPassword,
                                              TextAction result, ErrorAction error);
    // GET "/api/login/email/resend"; text.
    static engine::Routine ResendEmailConfirmation(TextAction result, ErrorAction error);
};

}  // namespace Vornak::Gateway
