#pragma once
// The bodies and replies of the session requests.
#include "backend/entities/Dashboard.h"
#include "backend/entities/Notification.h"

// The reply of the session check.
struct AuthenticationPackage {
    Vornak::Entities::Enums::LoginStatusType statusType =
        Vornak::Entities::Enums::LoginStatusType::MustRegister;
    Vornak::Entities::Ptr<Vornak::Entities::Dashboard> dashboard;
    Vornak::Entities::List<Vornak::Entities::Ptr<Vornak::Entities::Abstraction::Notification>>
        notifications;
};
VORNAK_JSON(AuthenticationPackage, void, statusType, dashboard, notifications);

// The body of the profile update.
struct ProfilePackage {
    Vornak::Entities::Ptr<Vornak::Entities::Player> player;
    Vornak::Entities::Text base64;  // the new picture as JPEG in Base64, null when unchanged
};
VORNAK_JSON(ProfilePackage, void, player, base64);

namespace Api::Login {

// The body of sign-in.
struct LoginPackage {
    Vornak::Entities::Text email;
    Vornak::Entities::Text password;
    Vornak::Entities::Text OneSignalAppId;
};
VORNAK_JSON(LoginPackage, void, email, password, OneSignalAppId);

}  // namespace Api::Login

namespace Api::Registration {

// The body of sign-up, also used to create a guest.
struct RegistrationPackage {
    Vornak::Entities::Text userName;
    Vornak::Entities::Text email;
    Vornak::Entities::Text password;
    Vornak::Entities::Enums::GenderType gender = Vornak::Entities::Enums::GenderType::Empty;
    Vornak::Entities::DateTime dob;  // date of birth
    Vornak::Entities::Text oneSignalAppId;
    Vornak::Entities::Text localization;
    Vornak::Entities::Text DeviceModel;
    Vornak::Entities::Text DeviceId;
    bool NamedGuest = false;
};
VORNAK_JSON(RegistrationPackage, void, userName, email, password, gender, dob, oneSignalAppId,
            localization, DeviceModel, DeviceId, NamedGuest);

// The body of naming a guest or registering it.
struct UpdatePlayerPackage {
    struct PlayerData {
        Vornak::Entities::Text Name;
        Vornak::Entities::Ptr<Vornak::Entities::Competitor> FavoriteCompetitor;
        Vornak::Entities::Text OneSignalAppId;
    };
    Vornak::Entities::Text dashboardId;
    bool setupAsNamedGuest = false;
    Vornak::Entities::Ptr<PlayerData> player;
};
VORNAK_JSON(UpdatePlayerPackage::PlayerData, void, Name, FavoriteCompetitor, OneSignalAppId);
VORNAK_JSON(UpdatePlayerPackage, void, dashboardId, setupAsNamedGuest, player);

}  // namespace Api::Registration

namespace Vornak::Entities::Packages {

// The body of the older sign-in.
struct SignInPackage {
    Text TokenSession;
    Text Imei;
    Text FacebookId;
    Text Name;
    Text Email;
    Text Cellphone;
    Text Localization;
    Text OneSignalAppId;
};
VORNAK_JSON(SignInPackage, void, TokenSession, Imei, FacebookId, Name, Email, Cellphone,
            Localization, OneSignalAppId);

// Its reply; not the sign-in body of Api::Login.
struct LoginPackage {
    Enums::LoginStatusType LoginStatusType = Enums::LoginStatusType::MustRegister;
    Ptr<Entities::Dashboard> Dashboard;
    List<Ptr<Abstraction::Notification>> Notifications;
};
VORNAK_JSON(LoginPackage, void, LoginStatusType, Dashboard, Notifications);

}  // namespace Vornak::Entities::Packages

namespace Vornak::Entities {

// The body of the account-validation confirmation.
struct ConfirmValidationPackage {
    Text Email;
    Text Cellphone;
    Ptr<Abstraction::Login> Login;
    Text Name;
    Text OneSignalAppId;
    Text Localization;
    Text DeviceModel;
    Text Code;
    bool SkipCellphone = false;
    bool SkipEmail = false;
};
VORNAK_JSON(ConfirmValidationPackage, void, Email, Cellphone, Login, Name, OneSignalAppId,
            Localization, DeviceModel, Code, SkipCellphone, SkipEmail);

// Its reply.
struct Validation : MongoDB::Shared {
    Text Cellphone;
    bool CellphoneConfirmed = false;
    Text Email;
    bool EmailConfirmed = false;
    bool EmailConfirmationSent = false;
    Ptr<Entities::Dashboard> Dashboard;
    Ptr<Abstraction::Login> Login;
    Text Name;
    Text OneSignalAppId;
    bool InfoValidated = false;
};
VORNAK_JSON(Validation, MongoDB::Shared, Cellphone, CellphoneConfirmed, Email, EmailConfirmed,
            EmailConfirmationSent, Dashboard, Login, Name, OneSignalAppId, InfoValidated);

}  // namespace Vornak::Entities
