// The forgotten-password request and the password change. Neither the
// passwords nor their hashes are logged or sent back.
#include "devserver/Passwords.h"
#include "devserver/Routes.h"

namespace devserver {

namespace {

// The hashes are made and checked outside the world's lock: they are slow on
// purpose.
Reply ChangePassword(RouteContext& ctx, const httplib::Request& req) {
    Session session = RequestSession(ctx.world, req);
    if (session.status != Session::Status::Valid) return TokenRefusal(session.status);
    auto change = ReadBody<PasswordChangeBody>(req, {"oldPassword", "newPassword"});
    if (!change) return BadBody(change.error());
    std::string newPassword = change->newPassword.value_or("");
    if (newPassword.empty()) return Reply::Refused(400, "Password is required");

    auto held = ctx.world.With([&](State& s) -> std::optional<std::string> {
        Account* account = s.ByDashboard(session.dashboardId);
        return account ? std::optional(account->passwordHash) : std::nullopt;
    });
    if (!held) return TokenRefusal(Session::Status::Unknown);
    if (!Passwords::Verify(*held, change->oldPassword.value_or("")))
        return Reply::Refused(400, "Wrong password");
    std::string hash = Passwords::Hash(newPassword);
    // Without a hash the player would be left with no password at all.
    if (hash.empty()) return Reply::Refused(500, "Password not changed");

    return ctx.world.With([&](State& s) {
        Account* account = s.ByDashboard(session.dashboardId);
        if (!account) return TokenRefusal(Session::Status::Unknown);
        // Changed meanwhile: the check above was against another password.
        if (account->passwordHash != *held) return Reply::Refused(400, "Wrong password");
        account->passwordHash = std::move(hash);
        return Reply::Text("OK");
    });
}

}  // namespace

void AddPasswordRoutes(RouteContext& ctx) {
    // The same answer whether or not the address has an account, and nothing
    // is mailed: there is no mail here.
    OnPublic(ctx, Verb::Get, "/api/login/password/forgot/(.+)",
             [](const httplib::Request&) { return Reply::Text("Email sent"); });
    OnPublic(ctx, Verb::Post, "/api/login/password/reset",
             [&ctx](const httplib::Request& req) { return ChangePassword(ctx, req); });
}

}  // namespace devserver
