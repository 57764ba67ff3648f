/*
 * Builds the request bodies for guest entry, registration and sign-in, and holds the small
 * decisions around them. GuestPackage and RegistrationPackageFor both start from BasePackage,
 * which gathers what preferences and the device know; LoginPackageFor fills a body of its own. The
 * attempt counters live in memory and go out with analytics events, while the former guest's mark
 * is kept in preferences and steers the registration window's back button.
 */
#include "accounts/SignInForms.h"

#include "accounts/LoginController.h"
#include "accounts/ValidateEmail.h"
#include "engine/Device.h"
#include "engine/Preferences.h"
#include "shell/core/DashboardManager.h"
#include "shell/services/AnalyticsManager.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace SignInForms {

namespace {

// An absent key gives no value instead of an empty text, so the package can tell the two apart.
Json::Text Preference(const char* key) {
    engine::Preferences& prefs = *engine::Preferences::Current();
    if (!prefs.HasKey(key)) return std::nullopt;
    return prefs.GetString(key, "");
}

Api::Registration::RegistrationPackage BasePackage() {
    auto device = engine::Device::Current();
    Api::Registration::RegistrationPackage package;
    package.gender = Entities::Enums::GenderType::Empty;
    package.dob = Entities::DateTime{};  // the smallest date
    package.oneSignalAppId = Preference(kPushIdKey);
    package.localization = Preference(LanguageManager::kLanguageKey.c_str());
    // Without a device the model and id keep the package's defaults.
    if (device) {
        package.DeviceModel = device->Model();
        package.DeviceId = device->UniqueId();
    }
    package.NamedGuest = false;
    return package;
}

}  // namespace

Api::Registration::RegistrationPackage GuestPackage() {
    return BasePackage();
}

Api::Registration::RegistrationPackage RegistrationPackageFor(const std::string& name,
                                                              const std::string& email) {
    Api::Registration::RegistrationPackage package = BasePackage();
    package.userName = name;
    package.email = TrimEmail(email);
    // Replaces the push id that BasePackage read; without a dashboard or a player in it, the
    // preference's value stands.
    if (auto held = DashboardManager::CurrentDashboard(); held && held->Player)
        package.oneSignalAppId = held->Player->OneSignalAppId;
    return package;
}

// Only the address is trimmed; the password goes out exactly as typed, spaces included.
Api::Login::LoginPackage LoginPackageFor(const std::string& email, const std::string& password) {
    Api::Login::LoginPackage package;
    package.email = TrimEmail(email);
    package.password = password;
    package.OneSignalAppId = Preference(kPushIdKey);
    return package;
}

bool LoginEnabled(std::string_view shownEmail, std::string_view password, int minimumCharacters) {
    return !shownEmail.empty() && static_cast<int>(password.size()) >= minimumCharacters;
}

std::string Redacted(std::string text, std::string_view secret) {
    // An empty secret would be found at every position, and the loop below would not end.
    if (secret.empty()) return text;
    // The search resumes behind the three stars just written. With the secret "*", "a*b" becomes
    // "a***b" and the search goes on at index 4, so a mask is not masked again.
    for (std::size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + 3)) {
        text.replace(at, secret.size(), "***");
    }
    return text;
}

void MarkGuestSentAuthenticationRequest() {
    engine::Preferences& prefs = *engine::Preferences::Current();
    // An absent key reads as 0 here, so a player who was no guest gets no mark.
    if (prefs.GetInt(kPlayerWasGuestKey, 0) ==
        static_cast<int>(PlayerGuestRegistrationStatus::GuestStartedRegistration)) {
        prefs.SetInt(
            kPlayerWasGuestKey,
            static_cast<int>(PlayerGuestRegistrationStatus::GuestSentAuthenticationRequest));
        prefs.Save();
    }
}

BackButton RegistrationBackButton() {
    engine::Preferences& prefs = *engine::Preferences::Current();
    // Tested before the value, because an absent key would read as 0 and end in Keep.
    if (!prefs.HasKey(kPlayerWasGuestKey)) return BackButton::Show;
    if (prefs.GetInt(kPlayerWasGuestKey, 0) ==
        static_cast<int>(PlayerGuestRegistrationStatus::GuestStartedRegistration))
        return BackButton::Hide;
    return BackButton::Keep;
}

}  // namespace SignInForms

void LoginAttempts::Failed(const std::string& errorMessage) {
    // Counted before sending, so the first failure reports 1.
    ++count_;
    LoginController::SendLoginAnalytics("Failed", count_, errorMessage, "NormalLogin");
}

void LoginAttempts::Succeeded() {
    // Sends the failures that came before, then clears them: two failures and a success report 1,
    // 2 and 2.
    LoginController::SendLoginAnalytics("Success", count_, "", "NormalLogin");
    count_ = 0;
}

void RegisterAttempts::Send(const std::string& status, const std::string& errorMessage) {
    ++count_;
    AnalyticsManager::SendAnalytic(
        "Register",
        {{"Status", status}, {"RegisterAttempt", count_}, {"ErrorMessage", errorMessage}});
}

bool RegistrationForm::Confirm(std::string_view email, std::string_view again) {
    confirmed_ = email == again;
    return confirmed_;
}

}  // namespace Vornak
