// Registration without a password, the mail's confirmation and password
// through the in-process API, sign-in against the stored hash, and the
// retired token.
#include <string>

#include "ServerFixture.h"
#include "backend/entities/AuthenticationPackage.h"
#include "devserver/Passwords.h"

namespace devtest {
namespace {

namespace E = Vornak::Entities;
using AuthRoutesTest = ServerTest;

// Gives null for a missing answer, any status but 200, or a body that does not read as a
// dashboard, so callers need a single check.
E::Ptr<E::Dashboard> DashboardIn(const httplib::Result& res) {
    if (!res || res->status != 200) return nullptr;
    auto dashboard = Vornak::Json::Read<E::Ptr<E::Dashboard>>(res->body);
    return dashboard ? *dashboard : nullptr;
}

// The values are joined in without escaping, so neither may hold a quote or a backslash.
std::string SignInBody(const std::string& email, const std::string& password) {
    return R"({"email":")" + email + R"(","password":")" + password + R"(","OneSignalAppId":null})";
}

TEST(PasswordsTest, KeepsOnlySaltedHashes) {
    std::string first = devserver::Passwords::Hash("correct horse");
    std::string second = devserver::Passwords::Hash("correct horse");
    EXPECT_EQ(first.find("correct horse"), std::string::npos);
    // A search from the end that is limited to position 0 matches only at the start, so this is a
    // prefix test.
    EXPECT_EQ(first.rfind("pbkdf2-sha256$", 0), 0u);
    EXPECT_NE(first, second);  // a salt of its own
    EXPECT_TRUE(devserver::Passwords::Verify(first, "correct horse"));
    EXPECT_TRUE(devserver::Passwords::Verify(second, "correct horse"));

    // Each record is paired with a password it must not accept. Damaged or foreign records have to
    // yield false like a wrong password does; the cut one lacks just its last two characters.
    struct Case {
        const char* what;
        std::string record;
        std::string password;
    } refused[] = {
        {"wrong password", first, "correct hors"},
        {"empty password", first, ""},
        {"no record", "", "correct horse"},
        {"cut record", first.substr(0, first.size() - 2), "correct horse"},
        {"other scheme", "md5$1$00$00", "correct horse"},
        {"absurd cost", "pbkdf2-sha256$999999999$00$00", "correct horse"},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(devserver::Passwords::Verify(c.record, c.password)) << c.what;
    // An empty password yields an empty record, and the table above shows that an empty record is
    // refused, so an account without a password cannot be entered with one.
    EXPECT_EQ(devserver::Passwords::Hash(""), "");
}

TEST_F(AuthRoutesTest, RegistrationWithoutAPasswordSignsInOnceTheMailIsAnswered) {
    auto registered = DashboardIn(Post(
        "/api/login/signup",
        R"({"userName":"Ana","email":"ana@example.com","password":null,"gender":0,"dob":"0001-01-01T00:00:00",)"
        R"("oneSignalAppId":"push-3","localization":"en","DeviceModel":"Desk","DeviceId":"dev-3","NamedGuest":false})"));
    // The parts of the reply are dereferenced from here on, so the test ends if either is missing.
    ASSERT_TRUE(registered && registered->Player);
    EXPECT_TRUE(registered->Player->IsRegistered);
    EXPECT_FALSE(registered->Player->EmailConfirmed);
    EXPECT_EQ(registered->Player->Name, "Ana");
    EXPECT_FALSE(registered->Player->Password);

    // No password yet: nothing signs in, an empty one included.
    EXPECT_EQ(Post("/api/login/signin", SignInBody("ana@example.com", ""))->status, 400);
    // An address nobody registered is reported as false and creates no account.
    EXPECT_FALSE(server.SetPassword("nobody@example.com", "pass-word-1"));
    // Confirming and setting the password are separate calls that both find the player by address;
    // the sign-in below comes after both.
    ASSERT_TRUE(server.ConfirmEmail("ana@example.com"));
    ASSERT_TRUE(server.SetPassword("ana@example.com", "pass-word-1"));
    EXPECT_TRUE(server.DashboardOf(*registered->_id)->Player->EmailConfirmed);

    EXPECT_EQ(Post("/api/login/signin", SignInBody("ana@example.com", "pass-word-2"))->status, 400);
    // The password is right here and only the capital A differs, so the address is compared with
    // its case.
    EXPECT_EQ(Post("/api/login/signin", SignInBody("Ana@example.com", "pass-word-1"))->status, 400);
    auto signedIn =
        DashboardIn(Post("/api/login/signin", SignInBody("ana@example.com", "pass-word-1")));
    ASSERT_TRUE(signedIn);
    // Signing in leads back to the registered player's dashboard, not to a new one.
    EXPECT_EQ(signedIn->_id, registered->_id);
    // The stored password comes back as a mask of eight asterisks, where the registration's reply
    // had none at all.
    EXPECT_EQ(signedIn->Player->Password, "********");

    // The registration's token is retired wherever a token is checked.
    std::string old = TokenOf(*registered);
    // Signing in issues a new token, and that is what retires the old one in the checks that
    // follow.
    EXPECT_NE(TokenOf(*signedIn), old);
    EXPECT_EQ(Get("/api/dashboard/" + *registered->_id, old)->status, 401);
    EXPECT_EQ(Get("/api/dashboard/info/currencies", old)->status, 401);
    EXPECT_EQ(Post("/api/dashboard/lastVersion",
                   R"({"idDashboard":")" + *registered->_id +
                       R"(","localizationVersion":0,"version":0,"flag_longPolling":false})",
                   old)
                  ->status,
              401);
    // This route is judged by its body: a retired token reads as Disconnected in the package.
    auto check = Vornak::Json::Read<AuthenticationPackage>(Get("/api/auth/1/" + old)->body);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->statusType, E::Enums::LoginStatusType::Disconnected);
    // The same dashboard opens with the new token, so the refusals above are due to the token and
    // not to the dashboard.
    EXPECT_EQ(Get("/api/dashboard/" + *registered->_id, TokenOf(*signedIn))->status, 200);

    // A second registration of the address is refused; the password is in no log line.
    EXPECT_EQ(Post("/api/login/signup", R"({"email":"ana@example.com"})")->status, 400);
    // Both passwords tried above start with this text, so one search covers the accepted and the
    // wrong one.
    EXPECT_FALSE(engine::Log::Contains("pass-word"));
}

}  // namespace
}  // namespace devtest
