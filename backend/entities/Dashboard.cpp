/*
 * Gathers the JSON definitions of the login, player, dashboard and sign-in records, and ties each
 * LoginType number to its login class. JsonFamily hands out one shared converter built from that
 * table. SerializeDashboardForStorage writes a dashboard through its record's member list, but
 * swaps in a copy of the player whose password is blank.
 */
#include "backend/entities/AuthenticationPackage.h"

namespace Vornak::Entities::Abstraction {

VORNAK_JSON_DEFINE(Login)

const Json::Converter<Login>& JsonFamily(Json::Tag<Login>) {
    using namespace Logins;
    using Enums::LoginType;
    // Static, because the converter is built from this array and returned by reference, so both
    // have to outlast the call. A new login class needs its number and type name here.
    static const Json::FamilyCase<Login> cases[] = {
        Json::Case<Login, GuestLogin>(int(LoginType::Guest),
                                      "Vornak.Entities.Logins.GuestLogin, Vornak"),
        Json::Case<Login, FacebookLogin>(int(LoginType::Facebook),
                                         "Vornak.Entities.Logins.FacebookLogin, Vornak"),
        Json::Case<Login, VornakLogin>(int(LoginType::Vornak),
                                       "Vornak.Entities.Logins.VornakLogin, Vornak"),
    };
    static const Json::Converter<Login> converter{"LoginType", false, "LoginType not supported",
                                                  cases, std::size(cases)};
    return converter;
}

}  // namespace Vornak::Entities::Abstraction

namespace Vornak::Entities::Logins {

VORNAK_JSON_DEFINE(GuestLogin)
VORNAK_JSON_DEFINE(FacebookLogin)
VORNAK_JSON_DEFINE(VornakLogin)

}  // namespace Vornak::Entities::Logins

namespace Vornak::Entities {

VORNAK_JSON_DEFINE(Purchase)
VORNAK_JSON_DEFINE(Player)
VORNAK_JSON_DEFINE(DashboardConfig)
VORNAK_JSON_DEFINE(Dashboard)
VORNAK_JSON_DEFINE(Currencies)
VORNAK_JSON_DEFINE(GameConfigurations)
VORNAK_JSON_DEFINE(ConfirmValidationPackage)
VORNAK_JSON_DEFINE(Validation)

std::string SerializeDashboardForStorage(const Dashboard& dashboard) {
    // Stays null when the dashboard has no player; the null then goes through the same codec.
    Ptr<Entities::Player> blanked;
    if (dashboard.Player) {
        // Blanking a copy leaves the caller's player with its password, which the running session
        // may still hold.
        blanked = std::make_shared<Entities::Player>(*dashboard.Player);
        blanked->Password = "";
    }
    Json::JsonWriter w(Json::DefaultSettings());
    auto writePlayer = [&](Json::JsonWriter& out) {
        Json::Codec<Ptr<Entities::Player>>::Write(blanked, out);
    };
    Json::MemberOverride player{"Player",
                                writePlayer};  // the reference must not outlive writePlayer
    // The override stands in for the member named Player; the other members come from the
    // dashboard itself.
    Json::WriteMembers(JsonRecord(Json::Tag<Dashboard>{}), &dashboard, w, {}, &player);
    return w.Take();
}

}  // namespace Vornak::Entities

namespace Vornak::Entities::Datas {

VORNAK_JSON_DEFINE(FavoriteCompetitorLastResult)
VORNAK_JSON_DEFINE(DashboardAndLocalizationData)

}  // namespace Vornak::Entities::Datas

namespace Vornak::Entities::Packages {

VORNAK_JSON_DEFINE(SignInPackage)
VORNAK_JSON_DEFINE(LoginPackage)

}  // namespace Vornak::Entities::Packages

namespace Api::Login {

VORNAK_JSON_DEFINE(LoginPackage)

}  // namespace Api::Login

namespace Api::Registration {

VORNAK_JSON_DEFINE(RegistrationPackage)
VORNAK_JSON_DEFINE(UpdatePlayerPackage::PlayerData)
VORNAK_JSON_DEFINE(UpdatePlayerPackage)

}  // namespace Api::Registration

VORNAK_JSON_DEFINE(AuthenticationPackage)
VORNAK_JSON_DEFINE(ProfilePackage)
