/*
 * Covers sign-in, a forgotten or changed password, and resending the confirmation e-mail. Sign-in
 * reads a typed dashboard from the reply, while the other calls hand the reply text to their
 * callback.
 */
#include "backend/gateway/LoginApiGateway.h"

#include "backend/http/JsonObject.h"

namespace Vornak::Gateway {

engine::Routine LoginApiGateway::PostRegistrationRequest(
    Api::Login::LoginPackage loginPackage, Action<Json::Ptr<Entities::Dashboard>> dashboard,
    ErrorAction Error) {
    // The package is itself the request body, so its own JSON mapping decides which fields are
    // sent.
    return Post<Api::Login::LoginPackage, Json::Ptr<Entities::Dashboard>>(
        "/api/login/signin", loginPackage, std::move(dashboard), std::move(Error));
}

engine::Routine LoginApiGateway::GetForgottenPasswordRequest(std::string email, TextAction status,
                                                             ErrorAction Error) {
    // Encoding keeps a slash or question mark in the e-mail from changing the path.
    return Get("/api/login/password/forgot/" + Segment(email), std::move(status), std::move(Error));
}

engine::Routine LoginApiGateway::PostPasswordChange(std::string oldPassword,
                                                    std::string newPassword, TextAction result,
                                                    ErrorAction error) {
    // Both passwords go in the body, which is never logged, and stay out of the address.
    JsonText body{Trelmo::Request::JsonObject()
                      .Add("oldPassword", oldPassword)
                      .Add("newPassword", newPassword)
                      .Text()};
    return Post("/api/login/password/reset", body, std::move(result), std::move(error));
}

engine::Routine LoginApiGateway::ResendEmailConfirmation(TextAction result, ErrorAction error) {
    return Get("/api/login/email/resend", std::move(result), std::move(error));
}

}  // namespace Vornak::Gateway
