// The password change against the stored hash, the forgotten-password
// request, and consents withdrawn for the token's player only.
#include <string>

#include "ServerFixture.h"
#include "backend/entities/ConsentsResponse.h"

namespace devtest {
namespace {

namespace E = Vornak::Entities;
using PasswordRoutesTest = ServerTest;

// Signs up one account with a known password, then tries to change that password over HTTP and
// judges the outcome by signing in again with the old and the new one. PasswordChange prepares the
// account and keeps its session token for the tests that need it. The remaining tests use the
// plain server fixture, since they need only guests or no session at all.
constexpr const char* kOld = "first-Pass-1";
constexpr const char* kNew = "second-Pass-2";

std::string SignInBody(const std::string& password) {
    return R"({"email":"ana@example.com","password":")" + password + R"(","OneSignalAppId":null})";
}

// Both values are pasted in without JSON escaping, so a password holding a quote or a backslash
// would break the body. SignInBody has the same limit.
std::string ChangeBody(const std::string& oldPassword, const std::string& newPassword) {
    return R"({"oldPassword":")" + oldPassword + R"(","newPassword":")" + newPassword + R"("})";
}

class PasswordChange : public PasswordRoutesTest {
protected:
    void SetUp() override {
        PasswordRoutesTest::SetUp();
        // Emptied before a password is first used, so the later log checks cover the setup as well
        // and are not disturbed by lines from earlier tests.
        engine::Log::ClearRing();
        auto res = Post("/api/login/signup",
                        R"({"userName":"Ana","email":"ana@example.com","password":null,"gender":0,)"
                        R"("oneSignalAppId":null,"localization":"en","DeviceId":"dev-1"})");
        ASSERT_TRUE(res && res->status == 200);
        ASSERT_TRUE(server.ConfirmEmail("ana@example.com"));
        // Sign-up sent a null password, so the account gets its first one directly on the server
        // before SignIn can obtain a token.
        ASSERT_TRUE(server.SetPassword("ana@example.com", kOld));
        token = SignIn(kOld);
        ASSERT_FALSE(token.empty());
    }
    // The new session's token, or empty when refused.
    std::string SignIn(const std::string& password) {
        auto res = Post("/api/login/signin", SignInBody(password));
        if (!res || res->status != 200) return {};
        auto dashboard = Vornak::Json::Read<E::Ptr<E::Dashboard>>(res->body);
        // Two checks are needed: the body may fail to parse, or parse to a null pointer.
        return dashboard && *dashboard ? TokenOf(**dashboard) : std::string();
    }
    std::string token;
};

TEST_F(PasswordChange, TheRightCurrentPasswordChangesItAndAnswersOk) {
    auto res = Post("/api/login/password/reset", ChangeBody(kOld, kNew), token);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "OK");
    EXPECT_FALSE(SignIn(kNew).empty());
    // A working new password is not enough: the old one must stop working, or the change would
    // merely have added a second.
    EXPECT_TRUE(SignIn(kOld).empty());
    EXPECT_FALSE(engine::Log::Contains(kOld));
    EXPECT_FALSE(engine::Log::Contains(kNew));
}

TEST_F(PasswordChange, RefusalsLeaveThePasswordAsItWas) {
    struct Case {
        const char* what;
        std::string body;
        std::string token;
        int status;
    } cases[] = {
        {"wrong current password", ChangeBody("not-the-one", kNew), token, 400},
        {"empty current password", ChangeBody("", kNew), token, 400},
        {"empty new password", ChangeBody(kOld, ""), token, 400},
        {"no session", ChangeBody(kOld, kNew), "", 401},
        {"unknown session", ChangeBody(kOld, kNew), "not-a-token", 401},
        {"body without the new password", R"({"oldPassword":"x"})", token, 400},
    };
    // One token serves four of the rows. The last still expects 400 and not 401, so the earlier
    // refusals must not have ended the session.
    for (const Case& c : cases) {
        auto res = Post("/api/login/password/reset", c.body, c.token);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what;
        EXPECT_NE(res->body, "OK") << c.what;
    }
    EXPECT_TRUE(SignIn(kNew).empty());
    // Signing in with the old password proves that no refused row changed or cleared it, including
    // the row with an empty new password.
    EXPECT_FALSE(SignIn(kOld).empty());
    EXPECT_FALSE(engine::Log::Contains(kOld));
    EXPECT_FALSE(engine::Log::Contains("not-the-one"));
}

TEST_F(PasswordChange, AGuestHasNoPasswordToChange) {
    auto guest = NewGuest();
    ASSERT_TRUE(guest);
    // The empty current password is what a guest might be taken to have; it must not count as a
    // match.
    auto res = Post("/api/login/password/reset", ChangeBody("", kNew), TokenOf(*guest));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
}

TEST_F(PasswordRoutesTest, TheForgottenPasswordAnswersAlikeForAnyAddress) {
    for (const char* path : {"/api/login/password/forgot/ana%40example.com",
                             "/api/login/password/forgot/nobody%2F%3F%2B%20x%40example.com"}) {
        // The encoded slash, question mark, plus and space must arrive as part of the address,
        // without splitting the path or starting a query.
        auto res = Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
        EXPECT_EQ(res->body, "Email sent") << path;
    }
}

TEST_F(PasswordRoutesTest, AWithdrawalTouchesOnlyTheTokensPlayer) {
    auto ana = NewGuest();
    auto bo = NewGuest();
    ASSERT_TRUE(ana && bo);
    auto list = [&](const E::Dashboard& who) {
        auto res = Get("/api/consents/list", TokenOf(who));
        auto read = Vornak::Json::Read<std::vector<E::Ptr<E::ConsentsResponse>>>(res->body);
        // An unreadable list counts as 0, which fails each of the comparisons below.
        return read ? read->size() : 0u;
    };
    ASSERT_EQ(list(*ana), 2u);
    auto res =
        Post("/api/consents/remove", R"({"id":"cns-summer","type":"campaign"})", TokenOf(*ana));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(list(*ana), 1u);
    EXPECT_EQ(list(*bo), 2u);
    // The consent is already gone, so repeating the withdrawal finds nothing and answers 404
    // instead of succeeding quietly.
    EXPECT_EQ(
        Post("/api/consents/remove", R"({"id":"cns-summer","type":"campaign"})", TokenOf(*ana))
            ->status,
        404);
}

}  // namespace
}  // namespace devtest
