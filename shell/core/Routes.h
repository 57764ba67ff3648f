/*
 * Gives callers one constant for each screen path, which they pass to the router as the key of its
 * route table.
 */
#pragma once
// The route paths. They keep their case and are compared exactly.
namespace Vornak::Routes {

inline constexpr const char* Language = "/auth/language";
inline constexpr const char* MainLogin = "/auth/mainlogin";
inline constexpr const char* Login = "/auth/login";
inline constexpr const char* SetupName = "/auth/setupName";
inline constexpr const char* Register = "/auth/register";
// The last part starts with a capital here, unlike /auth/login; a lower-case spelling would be an
// unknown route.
inline constexpr const char* NoInternet = "/auth/NoInternet";
inline constexpr const char* ForgottenPassword = "/auth/ForgottenPassword";
inline constexpr const char* ChangePassword = "/auth/ChangePassword";
inline constexpr const char* CellphoneInstertion = "/auth/Cellphone";
inline constexpr const char* CellphoneVerification = "/auth/CellphoneVerification";
inline constexpr const char* MainMenu = "/mainmenu";
inline constexpr const char* Home = "/home";
inline constexpr const char* QuizMenu = "/mainmenu/quiz/menu";
// The slashes imply no nesting for the router: entering this path neither needs nor enters
// /mainmenu first.
inline constexpr const char* LeagueMenu = "/mainmenu/league";
// The lightning shake opens here too, with its entry and finish callback in the record.
inline constexpr const char* Shake = "/shake/normal";
inline constexpr const char* Envelope = "/rewards/envelope";
inline constexpr const char* TimeShake = "/shake/time";
inline constexpr const char* VoteShake = "/shake/vote";
inline constexpr const char* NotificationMenu = "/menu/notifications";
inline constexpr const char* Quiz = "/quiz";
inline constexpr const char* LeagueConsent = "/mainmenu/league/consent";
inline constexpr const char* LeagueDetails = "/mainmenu/league/details";
// Entered by the router itself when it is enabled, so a screen must be registered for it by then.
inline constexpr const char* Loading = "/loading";
inline constexpr const char* OfflineScreen = "/offline";
// The closing slash belongs to the key; without it the lookup fails.
inline constexpr const char* PodiumPrediction = "/event/podium/prediction/";
inline constexpr const char* CampaignConsent = "/campaignConsent";
inline constexpr const char* MyStickers = "/MyStickers";
inline constexpr const char* FullScreen = "/FullScreen";
inline constexpr const char* CouponCanvas = "/Coupon";
inline constexpr const char* StoreCodeCanvas = "/StoreCode";
inline constexpr const char* LeagueCodeCanvas = "/LeagueCode";
inline constexpr const char* ConsentsCanvas = "/Consent";

}  // namespace Vornak::Routes
