// Sign-up and sign-in. Registration takes a name and an address and no
// password, as a back end that mails a confirmation link does: the address is
// confirmed and the password set from that mail, which here is the in-process
// API (DevServer::ConfirmEmail, DevServer::SetPassword).
#include "backend/entities/AuthenticationPackage.h"
#include "devserver/Passwords.h"
#include "devserver/Routes.h"

namespace devserver {

namespace {

Reply WrongCredentials() {
    return Reply::Refused(400, "Wrong email or password");
}

Reply SignIn(RouteContext& ctx, const httplib::Request& req) {
    auto login = ReadBody<Api::Login::LoginPackage>(req, {"email", "password"});
    if (!login) return BadBody(login.error());
    std::string email = login->email.value_or("");
    if (email.empty()) return WrongCredentials();
    // The hash is checked outside the lock: it is slow on purpose.
    struct Found {
        std::string dashboardId;
        std::string hash;
    };
    auto found = ctx.world.With([&](State& s) -> std::optional<Found> {
        for (auto& [id, account] : s.accounts) {
            if (account.email == email) return Found{id, account.passwordHash};
        }
        return std::nullopt;
    });
    if (!found || !Passwords::Verify(found->hash, login->password.value_or("")))
        return WrongCredentials();
    return ctx.world.With([&](State& s) {
        Account* account = s.ByDashboard(found->dashboardId);
        // Changed meanwhile: the caller tries again.
        if (!account || account->passwordHash != found->hash) return WrongCredentials();
        // A new session: the token held elsewhere is refused from now on.
        s.IssueToken(*account);
        if (login->OneSignalAppId)
            account->dashboard->Player->OneSignalAppId = login->OneSignalAppId;
        State::Touch(*account);
        return Reply::Record(*account->dashboard);
    });
}

// Without an e-mail it creates a guest (the guest entry and a new device).
Reply SignUp(RouteContext& ctx, const httplib::Request& req) {
    auto form = ReadBody<Api::Registration::RegistrationPackage>(req, {"email"});
    if (!form) return BadBody(form.error());
    std::string email = form->email.value_or("");
    // An older client may still send one; it is kept hashed like any other.
    std::string password = form->password.value_or("");
    return ctx.world.With([&](State& s) {
        if (!email.empty()) {
            for (const auto& [id, account] : s.accounts) {
                if (account.email == email) return Reply::Refused(400, "Email already registered");
            }
        }
        Account& account = s.CreateAccount(email, password);
        E::Player& player = *account.dashboard->Player;
        player.Name = form->userName.value_or("");
        player.GenderType = form->gender;
        player.OneSignalAppId = form->oneSignalAppId;
        if (form->localization) player.Localization = form->localization;
        player.DeviceId = form->DeviceId;
        player.IsNamedGuest = email.empty() && form->NamedGuest;
        player.EmailConfirmed = false;
        account.dashboard->DeviceModel = form->DeviceModel;
        if (email.empty()) s.guests.push_back(account.dashboard->_id.value_or(""));
        return Reply::Record(*account.dashboard);
    });
}

}  // namespace

void AddAuthRoutes(RouteContext& ctx) {
    OnPublic(ctx, Verb::Post, "/api/login/signin",
             [&ctx](const httplib::Request& req) { return SignIn(ctx, req); });
    OnPublic(ctx, Verb::Post, "/api/login/signup",
             [&ctx](const httplib::Request& req) { return SignUp(ctx, req); });
}

}  // namespace devserver
