#include "shell/game/GameManager.h"

#include <algorithm>
#include <utility>

#include "backend/images/ImageLoader.h"
#include "backend/json/Json.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/Screen.h"
#include "engine/net/Reachability.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/Tweens.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/AudioSingleton.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/PopupEventManager.h"

namespace Vornak {

namespace {

using Entities::Entries::ShakeEntry;
using ShakePtr = std::shared_ptr<ShakeEntry>;

bool Contains(const std::vector<std::string>& ids, const Json::Text& id) {
    return id && std::find(ids.begin(), ids.end(), *id) != ids.end();
}

std::string Upper(const std::string& text) {
    return engine::ui::TextFormat::ToUpperInvariant(text);
}

void ShowPopup(PopupRequest request) {
    if (auto* popup = GeneralPopupSingleton::Instance())
        popup->Show(std::move(request));
    else
        engine::Log::Error("No general popup in the scene: \"" + request.header +
                           "\" was not shown");
}

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

// One of the two balloons: its views, its flags and the shake it offers.
struct GameManager::Balloon {
    const char* name;
    engine::Ref<engine::Node> object;
    engine::Ref<engine::Node> rect;
    engine::Ref<engine::Node> button;
    engine::Ref<engine::Node> popup;
    bool* visible;
    ShakePtr* current;
    // A vote shake is not offered twice; a time shake only once its balloon is closed.
    bool ignoreWhenOffered;
};

GameManager::Balloon GameManager::VoteBalloon() {
    return {"vote",         voteShakeAvailableButton,   voteShakeAvailableRect, voteShakeButton,
            voteShakePopup, &isVoteShakeBalloonVisible, &currentVoteShakeEntry, true};
}

GameManager::Balloon GameManager::TimeBalloon() {
    return {"time",         timeShakeAvailableButton,   timeShakeAvailableRect, timeShakeButton,
            timeShakePopup, &isTimeShakeBalloonVisible, &currentTimeShakeEntry, false};
}

void GameManager::OnCreated() {
    // Held from the start, so the faces and hooks find it without making one.
    Instance();
    dashboard = std::make_shared<Entities::Dashboard>();
    dashboard->Player = std::make_shared<Entities::Player>();
    ReadShakeIdsToIgnore();
    engine::Screen::SetMultiTouch(false);
    engine::Screen::SetTargetFrameRate(60);
    engine::Screen::SetSleepTimeout(engine::ScreenSettings::kNeverSleep);
    engine::Screen::SetHideKeyboardInput(true);
    // The lightning shake outlives the scene; a new header shows it again.
    ShowLightningShake();
}

// ---- The session ------------------------------------------------------------

void GameManager::Token(std::string value) {
    token_ = std::move(value);
    if (auto prefs = engine::Preferences::Current()) prefs->SetString(TokenKey, token_);
}

void GameManager::EnableGameControllers() {
    // The reachability watch, the five dashboard-set checks and the dashboard
    // loop start here, with the loop itself.
    if (auto prefs = engine::Preferences::Current()) {
        token_ = prefs->GetString(TokenKey, "");
        prefs->SetString(TokenKey, token_);
    }
    sessionReloadCalled_ = false;
    controllersEnabled_ = true;
    engine::Log::Info("Game controllers enabled.");
}

void GameManager::DisableGameControllers() {
    if (auto prefs = engine::Preferences::Current()) {
        token_ = prefs->GetString(TokenKey, "");
        prefs->SetString(TokenKey, token_);
    }
    controllersEnabled_ = false;
    engine::Log::Info("Game controllers disabled.");
}

void GameManager::SetupPlayerNotifications(
    std::vector<std::shared_ptr<Entities::Abstraction::Notification>> notifications) {
    playerNotifications = std::move(notifications);
}

void GameManager::InvokeTokenExpiration() {
    if (!controllersEnabled_) {
        // The session loader handles a refused token with its own popup.
        tokenErrorRecorded_ = true;
        engine::Log::Info("A token error arrived before the session was handed over.");
        return;
    }
    if (sessionReloadCalled_) return;
    sessionReloadCalled_ = true;
    engine::Log::Error("The session token was refused; the session has expired.");
    // The login screen is where the popup would lead.
    if (RouterManager::Instance()->IsCurrentRoute(Routes::Login)) return;
    ReloadUser();
}

void GameManager::EnableRegistrationScreen() {
    if (PopupEventManager::Instance()->CurrentEvent == PopupEvents::MainMenu) {
        engine::Log::Warning("The menu is open but has no profile form to show yet.");
        return;
    }
    if (auto prefs = engine::Preferences::Current()) prefs->SetInt(PlayerWasGuestKey, 1);
    auto parameters = std::make_shared<MenuParameters>();
    parameters->ShowProfileForm = true;
    RouterManager::Instance()->GoTo(Routes::MainMenu, parameters);
}

// ---- Shakes -----------------------------------------------------------------

void GameManager::ReadShakeIdsToIgnore() {
    shakeIdsToIgnore.clear();
    auto prefs = engine::Preferences::Current();
    if (!prefs || !prefs->HasKey(serializedShakeIdsToIgnoreKey)) return;
    auto read = Json::Read<Json::List<Json::Text>>(prefs->GetString(serializedShakeIdsToIgnoreKey));
    if (!read) {
        engine::Log::Warning("The stored list of shakes to ignore does not read; it starts empty.");
        return;
    }
    if (!*read) return;
    for (const Json::Text& id : **read)
        if (id && !id->empty()) shakeIdsToIgnore.push_back(*id);
}

void GameManager::StoreShakeIdsToIgnore() {
    auto prefs = engine::Preferences::Current();
    if (!prefs) return;
    Json::List<Json::Text> ids{
        std::vector<Json::Text>(shakeIdsToIgnore.begin(), shakeIdsToIgnore.end())};
    prefs->SetString(serializedShakeIdsToIgnoreKey, Json::Write(ids));
}

void GameManager::AddShakeIdToIgnore(const Json::Text& id) {
    if (!id || id->empty()) {
        engine::Log::Warning("A shake without an id was not added to the shakes to ignore.");
        return;
    }
    if (!Contains(shakeIdsToIgnore, id)) shakeIdsToIgnore.push_back(*id);
    StoreShakeIdsToIgnore();
}

void GameManager::AddNewCompletedShake(const std::string& id) {
    if (IsShakeCompleted(id)) {
        engine::Log::Info("Shake list already contains this id.");
        return;
    }
    completedShakeIds.push_back(id);
}

bool GameManager::IsShakeCompleted(const std::string& id) const {
    return std::find(completedShakeIds.begin(), completedShakeIds.end(), id) !=
           completedShakeIds.end();
}

bool GameManager::ShouldIgnoreShake(const ShakeEntry& shakeEntry) const {
    return Contains(shakeIdsToIgnore, shakeEntry._id);
}

bool GameManager::ShouldIgnoreQuiz(const Entities::Abstraction::Entry& quizEntry) const {
    return Contains(quizIdsToIgnore, quizEntry._id);
}

bool GameManager::CheckIfDashboardHasVoteOrTimeShake(const Entities::Dashboard& dashboard) {
    if (!dashboard.Entries) return false;
    return std::any_of(dashboard.Entries->begin(), dashboard.Entries->end(), [](const auto& e) {
        auto* shake = dynamic_cast<const ShakeEntry*>(e.get());
        return shake && (shake->ShakeType == Entities::Enums::ShakeType::Question ||
                         shake->ShakeType == Entities::Enums::ShakeType::Time);
    });
}

void GameManager::LowerVoteShakeTicker(ShakePtr shakeEntry) {
    LowerBalloon(VoteBalloon(), std::move(shakeEntry));
}

void GameManager::LowerTimeShakeTicker(ShakePtr shakeEntry) {
    LowerBalloon(TimeBalloon(), std::move(shakeEntry));
}

void GameManager::HideVoteShakeTicker(bool isFromBalloonClose) {
    HideBalloon(VoteBalloon(), isFromBalloonClose);
}

void GameManager::HideTimeShakeTicker(bool isFromBalloonClose) {
    HideBalloon(TimeBalloon(), isFromBalloonClose);
}

void GameManager::LowerBalloon(const Balloon& balloon, ShakePtr entry) {
    if (!entry) {
        engine::Log::Warning(std::string("No shake was given to the ") + balloon.name +
                             " shake balloon.");
        return;
    }
    if (DashboardManager::PlayerIsGuest()) return;
    *balloon.current = entry;
    if (ShouldIgnoreShake(*entry)) return;
    if (IsUpdateHomeButtonShown()) HideUpdateHomeButton();
    if (auto* audio = AudioSingleton::Instance()) audio->PlayClip("beep");

    SetActive(balloon.object, true);
    if (balloon.rect)
        if (auto* rect = engine::ui::FindRect(*balloon.rect)) {
            float y = engine::Screen::Width() == 1125 ? kBalloonShownYAt1125 : kBalloonShownY;
            engine::ui::Tweens::AnchorY(*rect, y, kBalloonMoveSeconds)
                .Replacing()
                .Ease(engine::ui::Ease::OutBack);
        }
    if (balloon.button)
        if (auto* button = balloon.button->GetComponent<engine::ui::Button>()) {
            button->onClick.ClearListeners();
            button->onClick.AddListener(
                [self = engine::Ref<GameManager>(this), popup = balloon.popup, entry] {
                    if (!self) return;
                    if (DashboardManager::PlayerIsGuest())
                        self->ShowShakeSignUpWarning();
                    else
                        self->OpenShakePopupStandIn(popup.Get(), entry);
                });
        }
    *balloon.visible = true;
    if (balloon.ignoreWhenOffered) AddShakeIdToIgnore(entry->_id);
}

void GameManager::OpenShakePopupStandIn(engine::Node* shakePopup, ShakePtr entry) {
    SetActive(popupCanvas, true);
    if (shakePopup) shakePopup->SetActive(true);
    engine::Log::Info("The shake screen for " + entry->_id.value_or("(no id)") +
                      " is not built yet; only its popup is shown.");
}

void GameManager::HideBalloon(const Balloon& balloon, bool isFromBalloonClose) {
    if (!isFromBalloonClose) {
        MoveBalloonAway(balloon, false);
        return;
    }
    PopupRequest request;
    request.body = LanguageManager::GetTranslation("ShakeCancelBody");
    request.header = LanguageManager::GetTranslation("ShakeCancelHeader");
    request.hasNoButton = true;
    request.yesAction = [self = engine::Ref<GameManager>(this), vote = balloon.ignoreWhenOffered] {
        if (self) self->MoveBalloonAway(vote ? self->VoteBalloon() : self->TimeBalloon(), true);
    };
    ShowPopup(std::move(request));
}

void GameManager::MoveBalloonAway(const Balloon& balloon, bool ignoreCurrentShake) {
    *balloon.visible = false;
    ShakePtr current = *balloon.current;
    auto done = [self = engine::Ref<GameManager>(this), object = balloon.object, current,
                 ignoreCurrentShake] {
        SetActive(object, false);
        if (self && ignoreCurrentShake && current) self->AddShakeIdToIgnore(current->_id);
    };
    auto* rect = balloon.rect ? engine::ui::FindRect(*balloon.rect) : nullptr;
    if (!rect) {
        done();
        return;
    }
    engine::ui::Tweens::AnchorY(*rect, kBalloonHiddenY, kBalloonMoveSeconds)
        .Replacing()
        .OnComplete(std::move(done));
}

void GameManager::ShowShakeSignUpWarning() {
    PopupRequest request;
    request.body = Upper(LanguageManager::GetTranslation("ShakesSignUpWarning"));
    request.header = Upper(LanguageManager::GetTranslation("UserPermissionWarningHeader"));
    request.hasNoButton = true;
    request.yesAction = [self = engine::Ref<GameManager>(this)] {
        if (!self) return;
        if (self->isOnline && engine::Reachability::IsReachable()) {
            self->EnableRegistrationScreen();
            return;
        }
        PopupRequest offline;
        offline.body = LanguageManager::GetTranslation("YouAreOfflineBody");
        offline.header = LanguageManager::GetTranslation("YouAreOfflineHeader");
        offline.yesAction = [] {};
        ShowPopup(std::move(offline));
    };
    ShowPopup(std::move(request));
}

// ---- The lightning shake ----------------------------------------------------

void GameManager::SetLightningShake(ShakePtr entry) {
    if (!entry) return;
    lightningShake = std::move(entry);
    ShowLightningShake();
}

void GameManager::ShowLightningShake() {
    if (!lightningShake) return;
    if (serverText)
        if (auto* text = serverText->GetComponent<engine::ui::Text>())
            text->SetText(LanguageManager::GetTranslationFrom(lightningShake.get(), "NameKey"));
    if (giftIcon)
        if (auto* loader = giftIcon->FindInSubtree<ImageLoader>(true)) {
            std::string url = lightningShake->ImageSponsoredUrl.value_or("");
            // A view that is not live loads its address once it is enabled.
            if (loader->IsLive())
                loader->LoadImage(url);
            else
                loader->UrlToLoad = url;
        }
}

bool GameManager::OpenLightningShake(ShakeCallback onFinish) {
    if (!lightningShake) {
        engine::Log::Warning("No lightning shake is known; the shake screen was not opened.");
        return false;
    }
    auto parameters = std::make_shared<ShakeParameters>();
    parameters->entry = lightningShake;
    parameters->onFinish = std::move(onFinish);
    RouterManager::Instance()->GoTo(Routes::Shake, parameters);
    return true;
}

}  // namespace Vornak
