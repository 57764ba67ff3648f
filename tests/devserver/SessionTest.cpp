// Guests, sign-up and sign-in, the session check, the dashboard and the
// token refusals.
#include "ServerFixture.h"
#include "backend/entities/AuthenticationPackage.h"

namespace devtest {
namespace {

namespace E = Vornak::Entities;
using SessionTest = ServerTest;

// Holds the two fields of the JSON body sent with a token refusal, so that TokenErrorName can read
// it with the same reader as the entities.
struct TokenErrorShape {
    E::Text name;
    E::Text message;
};
VORNAK_JSON(TokenErrorShape, void, name, message);
VORNAK_JSON_DEFINE(TokenErrorShape);

// An unreadable body is returned inside the text, so a failed comparison prints what the server
// really sent. A readable body without a name gives an empty string. A response must have arrived,
// as res is used unchecked.
std::string TokenErrorName(const httplib::Result& res) {
    auto error = Vornak::Json::Read<TokenErrorShape>(res->body);
    return error ? error->name.value_or("") : "unreadable: " + res->body;
}

TEST_F(SessionTest, AGuestGetsItsOwnDashboardAndSession) {
    auto guest = NewGuest();
    ASSERT_TRUE(guest);
    ASSERT_TRUE(guest->_id && guest->Player);
    EXPECT_FALSE(guest->Player->IsRegistered);
    EXPECT_FALSE(TokenOf(*guest).empty());
    EXPECT_EQ(guest->Player->OneSignalAppId, "push-1");
    // The whole list is compared, so this sign-up must have recorded exactly one id and it must be
    // the guest's.
    EXPECT_EQ(server.GuestsCreated(), std::vector<std::string>{*guest->_id});
    EXPECT_EQ(server.DashboardIdOf(TokenOf(*guest)), guest->_id);

    // Every kind of entry of the fixture world arrives as its own record.
    std::set<E::Enums::EntryType> kinds;
    ASSERT_TRUE(guest->Entries);
    // The set keeps each type once, so the nine below counts distinct kinds and not entries.
    // Adding a kind to the fixture world changes that number, adding another entry of a known kind
    // does not.
    for (const auto& entry : *guest->Entries) kinds.insert(entry->EntryType);
    EXPECT_EQ(kinds.size(), 9u);

    // The fixture's already-shaken shake names this guest's own dashboard.
    auto shakenBy = [&](const std::string& id) {
        // An absent entry, an entry that is not a shake and a shake without DashboardIds all give
        // an empty list. The checks below that expect ids therefore also prove that the shake was
        // found.
        for (const auto& entry : *guest->Entries)
            if (entry->_id == id)
                if (auto shake = std::dynamic_pointer_cast<E::Entries::ShakeEntry>(entry))
                    return shake->DashboardIds.value_or(std::vector<E::Text>{});
        return std::vector<E::Text>{};
    };
    auto own = [&](const std::vector<E::Text>& ids) {
        return std::find(ids.begin(), ids.end(), guest->_id) != ids.end();
    };
    EXPECT_TRUE(own(shakenBy("shk-shaken")));
    // Two ids in all, so the guest's own replaces or joins a fixture entry without the list
    // growing further.
    EXPECT_EQ(shakenBy("shk-shaken").size(), 2u);
    EXPECT_FALSE(own(shakenBy("shk-others")));
    // The check before this one would also pass if the shake were absent, since shakenBy returns
    // an empty list then; this one rules that out.
    EXPECT_FALSE(shakenBy("shk-others").empty());

    auto second = NewGuest();
    ASSERT_TRUE(second);
    EXPECT_NE(second->_id, guest->_id);
    EXPECT_NE(TokenOf(*second), TokenOf(*guest));
}

TEST_F(SessionTest, SessionCheckResumesAValidTokenOnly) {
    auto guest = NewGuest();
    ASSERT_TRUE(guest);
    auto res = Get("/api/auth/" + std::to_string(guest->Version) + "/" + TokenOf(*guest));
    ASSERT_EQ(res->status, 200);
    auto package = Vornak::Json::Read<AuthenticationPackage>(res->body);
    ASSERT_TRUE(package) << package.error().ToString();
    EXPECT_EQ(package->statusType, E::Enums::LoginStatusType::Success);
    ASSERT_TRUE(package->dashboard);
    EXPECT_EQ(package->dashboard->_id, guest->_id);
    ASSERT_TRUE(package->notifications);
    // Six is the full set: the filter test further down gets the same number as four non-results
    // and two results.
    EXPECT_EQ(package->notifications->size(), 6u);
    // The check carries the token in its path only.
    EXPECT_FALSE(server.Requests().back().authorization);

    // On this route an unknown token is answered with a readable package whose status is
    // Disconnected, while the dashboard route answers a wrong token with 401 and an error body.
    auto unknown = Vornak::Json::Read<AuthenticationPackage>(Get("/api/auth/1/not-a-token")->body);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->statusType, E::Enums::LoginStatusType::Disconnected);
    EXPECT_FALSE(unknown->dashboard);

    // Answered so for that token only: a sign-in issues a fresh one.
    auto other = NewGuest();
    ASSERT_TRUE(other);
    // The return value tells whether the token belongs to a session: false for the made-up one,
    // true for the second guest's.
    EXPECT_FALSE(server.RequireRegistration("not-a-token"));
    ASSERT_TRUE(server.RequireRegistration(TokenOf(*other)));
    auto mustRegister =
        Vornak::Json::Read<AuthenticationPackage>(Get("/api/auth/1/" + TokenOf(*other))->body);
    ASSERT_TRUE(mustRegister);
    EXPECT_EQ(mustRegister->statusType, E::Enums::LoginStatusType::MustRegister);
    EXPECT_FALSE(mustRegister->dashboard);

    // This token resumed the session at the top of the test, so expiry alone explains the new
    // answer. An expired token gets 401 and the error shape here, not a package with a status.
    server.ExpireSession(TokenOf(*guest));
    auto expired = Get("/api/auth/1/" + TokenOf(*guest));
    EXPECT_EQ(expired->status, 401);
    EXPECT_EQ(TokenErrorName(expired), "TokenExpiredError");
}

TEST_F(SessionTest, TokenRefusalsCarryTheTokenErrorShape) {
    auto guest = NewGuest();
    auto other = NewGuest();
    ASSERT_TRUE(guest && other);
    std::string path = "/api/dashboard/" + *guest->_id;
    // The same path first succeeds with the right token, so the refusals below come from the token
    // and not from the path.
    ASSERT_EQ(Get(path, TokenOf(*guest))->status, 200);

    // The empty token makes Get leave the header out, so the first row covers an absent token and
    // the second an unknown one. Both must give the same status and error name; only expiry,
    // tested at the end, has a name of its own.
    struct Case {
        const char* what;
        std::string token;
        int status;
        std::string name;
    } cases[] = {
        {"missing", "", 401, "JsonWebTokenError"},
        {"wrong", "0123456789", 401, "JsonWebTokenError"},
    };
    for (const Case& c : cases) {
        auto res = Get(path, c.token);
        EXPECT_EQ(res->status, c.status) << c.what;
        EXPECT_EQ(TokenErrorName(res), c.name) << c.what;
    }
    // A valid token does not open another player's dashboard.
    EXPECT_EQ(Get(path, TokenOf(*other))->status, 403);

    // Expiry has to come last, because the checks above need this guest's session to be alive.
    server.ExpireSession(TokenOf(*guest));
    auto expired = Get(path, TokenOf(*guest));
    EXPECT_EQ(expired->status, 401);
    EXPECT_EQ(TokenErrorName(expired), "TokenExpiredError");
}

// Follows one account through sign-up, refused attempts, sign-in and a password reset. Each step
// builds on the account state left by the one before, so the order matters.
TEST_F(SessionTest, RegistrationAndSignInIssueSessionsWithoutSendingThePassword) {
    auto res = Post(
        "/api/login/signup",
        R"({"userName":"Ana","email":"ana@example.com","password":"s3cret!","gender":2,"dob":"1990-05-01T00:00:00",)"
        R"("oneSignalAppId":null,"localization":"pt-BR","DeviceModel":"Desk","DeviceId":"dev-2","NamedGuest":false})");
    ASSERT_EQ(res->status, 200) << res->body;
    // Searches the raw text and not a parsed field, so the password is found wherever in the
    // answer it might appear.
    EXPECT_EQ(res->body.find("s3cret!"), std::string::npos);
    auto registered = *Vornak::Json::Read<E::Ptr<E::Dashboard>>(res->body);
    EXPECT_TRUE(registered->Player->IsRegistered);
    EXPECT_EQ(registered->Player->Localization, "pt-BR");
    // A sign-up with an email and password makes a registered player, which is not listed among
    // the guests.
    EXPECT_TRUE(server.GuestsCreated().empty());

    // The address was taken by the sign-up above, so using it again is refused, even with another
    // password.
    EXPECT_EQ(Post("/api/login/signup", R"({"email":"ana@example.com","password":"x"})")->status,
              400);
    EXPECT_EQ(Post("/api/login/signin",
                   R"({"email":"ana@example.com","password":"wrong","OneSignalAppId":null})")
                  ->status,
              400);

    auto signin =
        Post("/api/login/signin",
             R"({"email":"ana@example.com","password":"s3cret!","OneSignalAppId":"push-9"})");
    ASSERT_EQ(signin->status, 200);
    auto signedIn = *Vornak::Json::Read<E::Ptr<E::Dashboard>>(signin->body);
    // Signing in leads back to the same dashboard under a new token, so the id must match while
    // the token must differ.
    EXPECT_EQ(signedIn->_id, registered->_id);
    EXPECT_NE(TokenOf(*signedIn), TokenOf(*registered));
    // The older session now meets the token error.
    EXPECT_EQ(Get("/api/dashboard/" + *registered->_id, TokenOf(*registered))->status, 401);
    // The path is the same as in the check before, so only the token explains 401 for the old
    // session and 200 for the new one.
    EXPECT_EQ(Get("/api/dashboard/" + *registered->_id, TokenOf(*signedIn))->status, 200);

    // The reset is sent under the newest session's token. The sign-in after it uses the new
    // password, which proves that the change was stored and not merely acknowledged.
    auto reset = Post("/api/login/password/reset",
                      R"({"oldPassword":"s3cret!","newPassword":"n3w"})", TokenOf(*signedIn));
    EXPECT_EQ(reset->status, 200);
    EXPECT_EQ(Post("/api/login/signin", R"({"email":"ana@example.com","password":"n3w"})")->status,
              200);
}

TEST_F(SessionTest, NotificationsAreFilteredByTypeAndCount) {
    auto guest = NewGuest();
    ASSERT_TRUE(guest);
    auto read = [&](const std::string& query) {
        auto res = Get("/api/dashboard/notification/load?" + query, TokenOf(*guest));
        auto list =
            Vornak::Json::Read<std::vector<E::Ptr<E::Abstraction::Notification>>>(res->body);
        // EXPECT is used because ASSERT returns without a value, which this lambda cannot do. An
        // unreadable body gives an empty list, so the size checks below fail too.
        EXPECT_TRUE(list) << res->body;
        return list ? *list : std::vector<E::Ptr<E::Abstraction::Notification>>{};
    };
    // A count of 0 means no limit: all four come back, while count=2 at the end of the test cuts
    // the same list to two.
    EXPECT_EQ(read("count=0&type=all-except-results").size(), 4u);
    // Asking for more than there is gives what there is: five requested, two returned.
    auto results = read("count=5&type=results");
    ASSERT_EQ(results.size(), 2u);
    for (const auto& result : results)
        EXPECT_EQ(result->NotificationType, E::Enums::NotificationType::Result);
    EXPECT_EQ(read("count=1&type=results").size(), 1u);
    EXPECT_EQ(read("count=2&type=all-except-results").size(), 2u);
}

TEST_F(SessionTest, NamingAGuestChangesItsDashboard) {
    auto guest = NewGuest();
    ASSERT_TRUE(guest);
    auto res = Post(
        "/api/dashboard/register",
        R"({"dashboardId":")" + *guest->_id +
            R"(","setupAsNamedGuest":true,"player":{"Name":"Kim","FavoriteCompetitor":{"_id":"cmp-lions"},"OneSignalAppId":null}})",
        TokenOf(*guest));
    ASSERT_EQ(res->status, 200) << res->body;
    auto named = *Vornak::Json::Read<E::Ptr<E::Dashboard>>(res->body);
    EXPECT_EQ(named->Player->Name, "Kim");
    EXPECT_TRUE(named->Player->IsNamedGuest);
    // guest is the copy parsed at sign-up and keeps its old Version, so this shows that naming
    // raised the number.
    EXPECT_GT(named->Version, guest->Version);
}

}  // namespace
}  // namespace devtest
