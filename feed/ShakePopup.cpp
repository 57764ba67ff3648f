/*
 * Runs one visit to the shake screen, from dressing the panel to reporting the shake. Enter stores
 * the finishing action and the authentication flag, and SetupWindowNew then picks the look and
 * either starts the listening routine or shows the fallback button. Both ways in meet in
 * ShakeDetected, which runs the finishing action at once or posts the shake and runs it on
 * success. The listening handle is shared state: it is set only while a routine waits for a shake,
 * and Leave stops that routine.
 */
#include "feed/ShakePopup.h"

#include <utility>

#include "backend/gateway/ShakeApiGateway.h"
#include "engine/Log.h"
#include "engine/devices/Services.h"
#include "engine/ui/Tweens.h"
#include "feed/ShakeDetection.h"
#include "shell/core/ArgumentException.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/FailedRequest.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/PopupEventManager.h"

namespace Vornak {

namespace {

using Entities::Entries::ShakeEntry;
using Entities::Enums::ShakeType;

void SetCurrentEvent(PopupEvents event) {
    if (PopupEventManager* events = PopupEventManager::Instance()) events->SetCurrentEvent(event);
}

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void ShakePopup::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("Shake", Shake);
    check.Require("Instruction", Instruction);
    check.Require("shakeBtn", shakeBtn);
    check.Require("BackButton", BackButton);
    check.Require("_sponsorLogo", _sponsorLogo);
    check.Require("_shakeTitle", _shakeTitle);
    check.Require("_standardColor", _standardColor.get());
    check.Require("_sponsoredColor", _sponsoredColor.get());
    check.Require("_lightningColor", _lightningColor.get());
}

void ShakePopup::OnEntering() {
    if (!Shake) return;
    // The callback holds its own reference instead of this, and tests it again because the panel
    // may be gone when the fade ends.
    engine::Ref<engine::ui::Group> group = Shake;
    engine::ui::Tweens::Fade(*Shake, 1, kFadeSeconds).Replacing().OnComplete([group] {
        if (group) group->SetTakesInput(true);
    });
}

void ShakePopup::Enter(RouteArgs obj) {
    auto parameters = RequireParameters<ShakeParameters>(obj, "Not of correct type");
    // The flag must be stored before SetupWindowNew, which reads it for the material, the text and
    // the visible controls.
    OnShakeFinished = parameters->onFinish;
    _isAuthShake = parameters->IsAuthShake;
    SetupWindowNew(parameters->entry, parameters->isStoreCodeShake.value_or(false));
}

void ShakePopup::OnLeaving() {
    _isAuthShake = false;
}

void ShakePopup::Leave(std::function<void()> onLeave) {
    StopListening();
    if (Shake) {
        engine::Ref<engine::ui::Group> group = Shake;
        engine::ui::Tweens::Fade(*Shake, 0, kFadeSeconds).Replacing().OnComplete([group] {
            if (group) group->SetTakesInput(false);
        });
    }
    // The next screen need not wait for the fade.
    onLeave();
}

// Returns a reference to a member, so it is valid only as long as the popup. The authentication
// flag outranks the entry's type: a Lightning entry still gets the standard material while the
// flag is set.
const std::shared_ptr<engine::ui::Material>& ShakePopup::MaterialFor(
    const ShakeEntry* entry) const {
    if (_isAuthShake || !entry) return _standardColor;
    switch (entry->ShakeType) {
        case ShakeType::Sponsored:
        case ShakeType::Event:
            return _sponsoredColor;
        case ShakeType::Lightning:
            return _lightningColor;
        default:
            return _standardColor;
    }
}

void ShakePopup::SetupWindowNew(std::shared_ptr<ShakeEntry> shakeEntry, bool isStoreCodeShake) {
    AppStatusManager::SetLoadingShown(false);

    // Must come before the move into thisShakeEntry below; afterwards the parameter is null and
    // every shake would get the standard material.
    const auto& material = MaterialFor(shakeEntry.get());
    for (const auto& piece : _customizableUIPieces)
        if (piece) piece->SetSharedMaterial(material);

    if (Instruction)
        Instruction->SetText(_isAuthShake
                                 ? LanguageManager::GetLocalTranslation("AuthShakePopupInstruction")
                                 : LanguageManager::GetTranslation("ShakePopupInstruction"));
    // For a store code shake that is not an authentication shake, the back control is hidden but
    // the title stays.
    SetShown(BackButton, !_isAuthShake && !isStoreCodeShake);
    SetShown(_sponsorLogo, _isAuthShake);
    SetShown(_shakeTitle, !_isAuthShake);

    thisShakeEntry = std::move(shakeEntry);
    SetCurrentEvent(PopupEvents::ShakeEvent);

    // Setting up twice without leaving would otherwise keep two listeners, each able to report a
    // shake.
    StopListening();
    const bool canListen = engine::Services::Accelerometer().IsAvailable();
    SetShown(shakeBtn, !canListen);
    if (canListen) listenForShakeCorroutine = StartRoutine("ListenForShake", ListenForShake());
}

void ShakePopup::StopListening() {
    if (listenForShakeCorroutine) StopRoutine(listenForShakeCorroutine);
    listenForShakeCorroutine = {};
}

engine::Routine ShakePopup::ListenForShake() {
    co_await ShakeDetection::UntilShaken(*this);
    // Emptied before the shake is handled, because the finishing action can run inside this
    // routine. If it leaves the screen, StopListening must not stop the running routine; if it
    // opens the screen again, the new handle must not be wiped.
    listenForShakeCorroutine = {};
    ShakeDetected();
}

void ShakePopup::ShakeDetected() {
    AppStatusManager::SetLoadingShown(true);
    engine::Services::Vibration().Vibrate();
    // Hidden at once so that a second tap cannot report the shake again.
    SetShown(shakeBtn, false);

    if (_isAuthShake) {
        // Nothing is sent; the finishing action takes over the overlay.
        SetCurrentEvent(PopupEvents::NoEvent);
        Finish();
        return;
    }
    auto package = std::make_shared<Entities::Packages::ShakePackage>();
    package->ShakeId = thisShakeEntry ? thisShakeEntry->_id : Json::Text();
    StartRoutine("SendShakeSuccess", SendShakeSuccess(std::move(package)));
}

void ShakePopup::Finish() {
    // A copy: the action may open this screen again, which replaces the member.
    ShakeCallback finish = OnShakeFinished;
    if (finish) finish();
}

void ShakePopup::BTN_ShakeBtn() {
    ShakeDetected();
}

void ShakePopup::LeaveShake() {
    if (RouterManager* router = RouterManager::Instance()) router->GoBack();
}

engine::Routine ShakePopup::SendShakeSuccess(Json::Ptr<Entities::Packages::ShakePackage> package) {
    engine::Routine request = Gateway::ShakeApiGateway::PostShakeSuccess(
        std::move(package),
        [this](Json::Text) {
            // The finishing action comes last, so a route, event or overlay it sets is not
            // overwritten by these steps.
            RouterManager::GoToRoute(Routes::Home);
            SetCurrentEvent(PopupEvents::NoEvent);
            AppStatusManager::SetLoadingShown(false);
            Finish();
        },
        [](std::string error) {
            // The card is not told, so the shake can be tried again from it.
            FailedRequest::Report("CheckInShake", error,
                                  [] { RouterManager::GoToRoute(Routes::Home); });
        });
    co_await std::move(request);
}

}  // namespace Vornak
