#pragma once
// The user's profile, login methods and purchases.
#include "backend/entities/Product.h"
#include "backend/entities/Tournament.h"

namespace Vornak::Entities::Abstraction {

// The base of the login-method family, chosen by LoginType.
struct Login {
    VORNAK_JSON_FAMILY_ROOT(Login);
    virtual ~Login() = default;
    Text UserId;  // the account's id at that login provider
    Enums::LoginType LoginType = Enums::LoginType::Guest;

protected:
    Login() = default;
    Login(const Login&) = default;
    Login& operator=(const Login&) = default;
};
VORNAK_JSON(Login, void, UserId, LoginType);
VORNAK_JSON_FAMILY(Login);

}  // namespace Vornak::Entities::Abstraction

namespace Vornak::Entities::Logins {

struct GuestLogin : Abstraction::Login {
    GuestLogin() { LoginType = Enums::LoginType::Guest; }
};
VORNAK_JSON(GuestLogin, Abstraction::Login);

struct FacebookLogin : Abstraction::Login {
    FacebookLogin() { LoginType = Enums::LoginType::Facebook; }
};
VORNAK_JSON(FacebookLogin, Abstraction::Login);

struct VornakLogin : Abstraction::Login {
    VornakLogin() { LoginType = Enums::LoginType::Vornak; }
};
VORNAK_JSON(VornakLogin, Abstraction::Login);

}  // namespace Vornak::Entities::Logins

namespace Vornak::Entities {

struct Purchase {
    Ptr<Abstraction::Product> ProductBought;
    DateTime PurchaseDate;
    bool HasConsumed = false;
    int Quantity = 0;
};
VORNAK_JSON(Purchase, void, ProductBought, PurchaseDate, HasConsumed, Quantity);

// The user. Stored copies carry an empty Password (SerializeDashboardForStorage).
struct Player {
    Text Name;          // empty for a guest that has not named itself
    Text Localization;  // a Language.Name
    Enums::GenderType GenderType = Enums::GenderType::Empty;
    Text Email;
    Text Cellphone;
    bool HasUploadedPic = false;
    Enums::OlderThan18 OlderThan18 = Enums::OlderThan18::Empty;
    Ptr<Tournament> FavoriteTournament;
    bool IsRegistered = false;
    double Energy = 0;
    int Trophies = 0;
    int Gems = 0;
    List<Ptr<Abstraction::Login>> Logins;
    List<Ptr<Purchase>> Purchases;
    Text OneSignalAppId;
    Text VornakNameKey;  // plain text, no prefix rule
    Text TokenSession;   // the session token
    List<Ptr<Player>> Friends;
    List<Text> ShakeIds;
    Text PlayerId;
    bool EmailConfirmed = false;
    bool CellphoneConfirmed = false;
    int Hints = 0;
    Text Password;
    Text DeviceId;
    Ptr<Competitor> FavoriteCompetitor;
    bool IsNamedGuest = false;
    bool IsUnnamedGuest = false;
};
VORNAK_JSON(Player, void, Name, Localization, GenderType, Email, Cellphone, HasUploadedPic,
            OlderThan18, FavoriteTournament, IsRegistered, Energy, Trophies, Gems, Logins,
            Purchases, OneSignalAppId, VornakNameKey, TokenSession, Friends, ShakeIds, PlayerId,
            EmailConfirmed, CellphoneConfirmed, Hints, Password, DeviceId, FavoriteCompetitor,
            IsNamedGuest, IsUnnamedGuest);

}  // namespace Vornak::Entities
