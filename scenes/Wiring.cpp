#include "scenes/Wiring.h"

#include "accounts/ChangePasswordRoute.h"
#include "accounts/ConsentsCanvasRoute.h"
#include "accounts/ForgottenPasswordRoute.h"
#include "accounts/LanguageScreenRouter.h"
#include "accounts/LoginController.h"
#include "accounts/MainLoginController.h"
#include "accounts/NoInternetController.h"
#include "accounts/RegisterScreenController.h"
#include "accounts/SetupNameRoute.h"
#include "backend/gateway/GatewayHooks.h"
#include "engine/Log.h"
#include "feed/CampaignConsentRoute.h"
#include "feed/FullScreenRoute.h"
#include "feed/HomeScreenManager.h"
#include "feed/PodiumPredictionRoute.h"
#include "feed/ShakePopup.h"
#include "feed/TimeShakeManager.h"
#include "feed/VoteShakeManager.h"
#include "shell/core/AppState.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/game/GameManager.h"
#include "shell/game/GameManagerFace.h"
#include "shell/services/AppStatusManager.h"
#include "shell/startup/DashboardLoader.h"
#include "shell/startup/LoadingRouter.h"
#include "shell/startup/OfflineRoute.h"
#include "shell/startup/PlaceholderScreen.h"

namespace Vornak::Scenes {

namespace {

// Both strings are plain pointers, so they must outlive the table; the string literals used below
// do.
struct PlaceholderRoute {
    const char* path;
    const char* screenClass;
};

// Screens of subsystems still to come; each moves to the real screen when it lands.
constexpr PlaceholderRoute kPlaceholderRoutes[] = {
    {Routes::CellphoneInstertion, "NumberConfirmRoute"},
    {Routes::CellphoneVerification, "CellphoneConfirmationController"},
    {Routes::MainMenu, "MenuManager"},
    {Routes::QuizMenu, "QuizMenuPopupManager"},
    {Routes::LeagueMenu, "LeaguePopup"},
    {Routes::Envelope, "EnvelopeAnimHandler"},
    {Routes::NotificationMenu, "NotificationRoute"},
    {Routes::Quiz, "QuizRoute"},
    {Routes::LeagueConsent, "LeagueOptin"},
    {Routes::LeagueDetails, "LeagueDetailsScreen"},
    {Routes::MyStickers, "MyStickersRoute"},
    {Routes::CouponCanvas, "CouponCanvasRoute"},
    {Routes::StoreCodeCanvas, "StoreCodeCanvas"},
    {Routes::LeagueCodeCanvas, "LeagueCodeCanvas"},
};

// The new node belongs to the tree under `screens`, and the router gets only a reference to its
// component. Each call adds another node, even for a path that already has one.
void AddPlaceholder(RouterManager& router, engine::Node& screens, const char* path,
                    const char* screenClass) {
    auto& screen = screens.AddChild(screenClass).AddComponent<PlaceholderScreen>();
    screen.Name = screenClass;
    router.Register(path, engine::Ref<IRouteable>(&screen));
}

// A scene built without the screen (as tests build them) gets its placeholder.
template <class Screen>
void AddBuilt(RouterManager& router, engine::Node& screens, const char* path,
              const char* screenClass) {
    // The search goes by component type, not by node name; `screenClass` matters only when the
    // placeholder has to be made.
    if (Screen* screen = screens.FindInSubtree<Screen>(true))
        router.Register(path, engine::Ref<IRouteable>(screen));
    else
        AddPlaceholder(router, screens, path, screenClass);
}

// Returned by value, so the caller shares ownership and the dashboard stays alive while it is
// being read, even if another one becomes current.
std::shared_ptr<Entities::Dashboard> Held() {
    return DashboardManager::CurrentDashboard();
}

// A null dashboard, a dashboard without a player and a player without a token all give the empty
// string, which callers treat as "no token".
std::string TokenOf(const std::shared_ptr<Entities::Dashboard>& dashboard) {
    return dashboard && dashboard->Player ? dashboard->Player->TokenSession.value_or("")
                                          : std::string();
}

}  // namespace

// Call this once the real screens are in the tree: one added later is not picked up, and its route
// stays with the placeholder. A second call would add a second set of placeholder nodes.
void RegisterRoutes(RouterManager& router, engine::Node& screens) {
    AddBuilt<LoadingRouter>(router, screens, Routes::Loading, "LoadingRouter");
    AddBuilt<OfflineRoute>(router, screens, Routes::OfflineScreen, "OfflineRoute");
    AddBuilt<ShakePopup>(router, screens, Routes::Shake, "ShakePopup");
    AddBuilt<LanguageScreenRouter>(router, screens, Routes::Language, "LanguageScreenRouter");
    AddBuilt<SetupNameRoute>(router, screens, Routes::SetupName, "SetupNameRoute");
    AddBuilt<LoginScreenRoute>(router, screens, Routes::Login, "LoginScreenRoute");
    AddBuilt<MainLoginController>(router, screens, Routes::MainLogin, "MainLoginController");
    AddBuilt<RegisterScreenController>(router, screens, Routes::Register,
                                       "RegisterScreenController");
    AddBuilt<HomeScreenManager>(router, screens, Routes::Home, "HomeScreenManager");
    AddBuilt<PodiumPredictionRoute>(router, screens, Routes::PodiumPrediction,
                                    "PodiumPredictionRoute");
    AddBuilt<CampaignConsentRoute>(router, screens, Routes::CampaignConsent,
                                   "CampaignConsentRoute");
    AddBuilt<TimeShakeManager>(router, screens, Routes::TimeShake, "TimeShakeManager");
    AddBuilt<VoteShakeManager>(router, screens, Routes::VoteShake, "VoteShakeManager");
    AddBuilt<Authentication::Controllers::NoInternetController>(router, screens, Routes::NoInternet,
                                                                "NoInternetController");
    AddBuilt<ConsentsCanvasRoute>(router, screens, Routes::ConsentsCanvas, "ConsentsCanvasRoute");
    AddBuilt<ForgottenPasswordRoute>(router, screens, Routes::ForgottenPassword,
                                     "ForgottenPasswordRoute");
    AddBuilt<ChangePasswordRoute>(router, screens, Routes::ChangePassword, "ChangePasswordRoute");
    AddBuilt<FullScreenRoute>(router, screens, Routes::FullScreen, "FullScreenRoute");
    // These paths skip the search, so a real screen in the tree is ignored while its path is still
    // in the table. When one lands, take its row out and add an AddBuilt line above.
    for (const PlaceholderRoute& route : kPlaceholderRoutes)
        AddPlaceholder(router, screens, route.path, route.screenClass);
}

void FillGatewayHooks() {
    // The reference matters: a copy would leave the shared hooks unfilled.
    auto& hooks = Gateway::GatewayHooks::Current();
    // The game manager's session; the held dashboard's token until it has one.
    hooks.SessionToken = [] {
        // Exists is asked before Instance. A game manager whose dashboard is null or has no token
        // yet yields an empty string here, so control falls through to the held dashboard instead
        // of sending an empty token.
        if (GameManager::Exists())
            if (std::string token = TokenOf(GameManager::Instance()->dashboard); !token.empty())
                return token;
        return TokenOf(Held());
    };
    // Without a held dashboard the id is an empty text and, in the next hook, the version is 0, so
    // neither caller has to check for null.
    hooks.DashboardId = [] {
        auto dashboard = Held();
        return dashboard ? dashboard->_id : Json::Text();
    };
    hooks.DashboardVersion = [] {
        auto dashboard = Held();
        return dashboard ? dashboard->Version : 0;
    };
    hooks.ShowLoading = [] { AppStatusManager::SetLoadingShown(true); };
    hooks.HideLoading = [] { AppStatusManager::SetLoadingShown(false); };
    // Without a game manager there is no session owner to tell, so the refusal is only logged.
    hooks.InvokeTokenExpiration = [] {
        if (GameManager::Exists())
            GameManager::Instance()->InvokeTokenExpiration();
        else
            engine::Log::Warning("The back end refused the session token");
    };
}

void FillFaces() {
    // The address is stored, not a result, so whoever reads the face sees the state of that
    // moment.
    AppState::Get().faces.game = &GameManagerFace::Current;
    // The accounts screens create guests and hand sessions over through the loader.
    AppState::Get().faces.session = []() -> SessionFace* {
        // The loader's session is asked for on each call, not when the faces are filled.
        return &DashboardLoaderSession::Instance();
    };
}

}  // namespace Vornak::Scenes
