#pragma once
// What the sign-in and registration windows decide, apart from their views:
// the request bodies, the button rules, the attempt counters with their
// analytics, and the former guest's mark. Main thread only.
#include <string>
#include <string_view>

#include "backend/entities/AuthenticationPackage.h"

namespace Vornak {

// The values of the preference "PlayerWasGuest".
enum class PlayerGuestRegistrationStatus : int {
    GuestStartedRegistration = 1,
    GuestSentAuthenticationRequest = 2,
    GuestRegistered = 3,
};

namespace SignInForms {

inline constexpr const char* kPushIdKey = "OneSignalAppId";
inline constexpr const char* kPlayerWasGuestKey = "PlayerWasGuest";
inline constexpr const char* kHomeConciergeKey = "HomeConcierge";
inline constexpr int kPasswordMinimumCharacters = 8;

// The main login's guest entry.
Api::Registration::RegistrationPackage GuestPackage();
// The registration window's: the name and the trimmed address as typed; the
// push id of the held dashboard's player when a dashboard is held.
Api::Registration::RegistrationPackage RegistrationPackageFor(const std::string& name,
                                                              const std::string& email);
// The sign-in body; the address trimmed.
Api::Login::LoginPackage LoginPackageFor(const std::string& email, const std::string& password);

// The login button: an address typed and a password of the minimum length.
bool LoginEnabled(std::string_view shownEmail, std::string_view password,
                  int minimumCharacters = kPasswordMinimumCharacters);

// `text` with every occurrence of `secret` masked, so an error text that
// echoes a password reaches no log line or analytics event.
std::string Redacted(std::string text, std::string_view secret);

// "PlayerWasGuest" 1 becomes 2; other values stay.
void MarkGuestSentAuthenticationRequest();
// The back button of the registration window: hidden for 1, shown when the
// key is absent, unchanged otherwise.
enum class BackButton { Hide, Show, Keep };
BackButton RegistrationBackButton();

}  // namespace SignInForms

// The sign-in attempts of the login screen: "Authentication.Login" for each
// outcome, with the count of failures so far.
class LoginAttempts {
public:
    void Failed(const std::string& errorMessage);
    void Succeeded();
    int Count() const { return count_; }

private:
    int count_ = 0;
};

// The registration window's "Register" events: each adds one first.
class RegisterAttempts {
public:
    void Reset() { count_ = 0; }
    void Send(const std::string& status, const std::string& errorMessage);
    int Count() const { return count_; }

private:
    int count_ = 0;
};

// The registration button: a name and an address confirmed by typing it twice.
// Evaluated on every change of either, so it never goes stale.
class RegistrationForm {
public:
    void SetName(std::string_view name) { nameValid_ = !name.empty(); }
    // The e-mail changed: its confirmation is void.
    void EmailChanged() { confirmed_ = false; }
    // The two addresses compare exactly; true when they matched.
    bool Confirm(std::string_view email, std::string_view again);
    bool NameValid() const { return nameValid_; }
    bool EmailConfirmed() const { return confirmed_; }
    bool CanRegister() const { return nameValid_ && confirmed_; }

private:
    bool nameValid_ = false;
    bool confirmed_ = false;
};

}  // namespace Vornak
