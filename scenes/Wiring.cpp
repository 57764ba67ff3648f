#include "scenes/Wiring.h"

#include "accounts/LanguageScreenRouter.h"
#include "accounts/SetupNameRoute.h"
#include "backend/gateway/GatewayHooks.h"
#include "engine/Log.h"
#include "feed/ShakePopup.h"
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

struct PlaceholderRoute {
    const char* path;
    const char* screenClass;
};

// Screens of subsystems still to come; each moves to the real screen when it lands.
constexpr PlaceholderRoute kPlaceholderRoutes[] = {
    {Routes::MainLogin, "MainLoginController"},
    {Routes::Login, "LoginScreenRoute"},
    {Routes::Register, "RegisterScreenController"},
    {Routes::NoInternet, "NoInternetController"},
    {Routes::ForgottenPassword, "ForgottenPasswordRoute"},
    {Routes::ChangePassword, "ChangePasswordRoute"},
    {Routes::CellphoneInstertion, "NumberConfirmRoute"},
    {Routes::CellphoneVerification, "CellphoneConfirmationController"},
    {Routes::MainMenu, "MenuManager"},
    {Routes::Home, "HomeScreenManager"},
    {Routes::QuizMenu, "QuizMenuPopupManager"},
    {Routes::LeagueMenu, "LeaguePopup"},
    {Routes::Envelope, "EnvelopeAnimHandler"},
    {Routes::TimeShake, "TimeShakeManager"},
    {Routes::VoteShake, "VoteShakeManager"},
    {Routes::NotificationMenu, "NotificationRoute"},
    {Routes::Quiz, "QuizRoute"},
    {Routes::LeagueConsent, "LeagueOptin"},
    {Routes::LeagueDetails, "LeagueDetailsScreen"},
    {Routes::PodiumPrediction, "PodiumPredictionRoute"},
    {Routes::CampaignConsent, "CampaignConsentRoute"},
    {Routes::MyStickers, "MyStickersRoute"},
    {Routes::FullScreen, "FullScreenRoute"},
    {Routes::CouponCanvas, "CouponCanvasRoute"},
    {Routes::StoreCodeCanvas, "StoreCodeCanvas"},
    {Routes::LeagueCodeCanvas, "LeagueCodeCanvas"},
    {Routes::ConsentsCanvas, "ConsentsCanvasRoute"},
};

template <class Screen>
engine::Ref<IRouteable> Built(engine::Node& screens) {
    return engine::Ref<IRouteable>(screens.FindInSubtree<Screen>(true));
}

std::shared_ptr<Entities::Dashboard> Held() {
    return DashboardManager::CurrentDashboard();
}

std::string TokenOf(const std::shared_ptr<Entities::Dashboard>& dashboard) {
    return dashboard && dashboard->Player ? dashboard->Player->TokenSession.value_or("")
                                          : std::string();
}

}  // namespace

void RegisterRoutes(RouterManager& router, engine::Node& screens) {
    router.Register(Routes::Loading, Built<LoadingRouter>(screens));
    router.Register(Routes::OfflineScreen, Built<OfflineRoute>(screens));
    router.Register(Routes::Shake, Built<ShakePopup>(screens));
    router.Register(Routes::Language, Built<LanguageScreenRouter>(screens));
    router.Register(Routes::SetupName, Built<SetupNameRoute>(screens));
    for (const PlaceholderRoute& route : kPlaceholderRoutes) {
        auto& placeholder = screens.AddChild(route.screenClass).AddComponent<PlaceholderScreen>();
        placeholder.Name = route.screenClass;
        router.Register(route.path, engine::Ref<IRouteable>(&placeholder));
    }
}

void FillGatewayHooks() {
    auto& hooks = Gateway::GatewayHooks::Current();
    // The game manager's session; the held dashboard's token until it has one.
    hooks.SessionToken = [] {
        if (GameManager::Exists())
            if (std::string token = TokenOf(GameManager::Instance()->dashboard); !token.empty())
                return token;
        return TokenOf(Held());
    };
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
    hooks.InvokeTokenExpiration = [] {
        if (GameManager::Exists())
            GameManager::Instance()->InvokeTokenExpiration();
        else
            engine::Log::Warning("The back end refused the session token");
    };
}

void FillFaces() {
    AppState::Get().faces.game = &GameManagerFace::Current;
    // The accounts screens create guests and hand sessions over through the loader.
    AppState::Get().faces.session = []() -> SessionFace* {
        return &DashboardLoaderSession::Instance();
    };
}

}  // namespace Vornak::Scenes
