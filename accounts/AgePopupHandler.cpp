/*
 * Asks the age question, from fade-in to stored answer. ShowPopup fades the canvas in, SetAge
 * records option 1 or 2 and turns submit on, and SendAgeInfo writes the choice on the held player
 * and passes a copy to the sender. The sender's callback posts to the ReplyBox made in OnCreated,
 * and the posted job runs OnReply. An error there leaves the popup open for another try; success
 * stores the age and calls HidePopup. The flags showing_, _isPopupActive and sending_ keep these
 * steps from overlapping.
 */
#include "accounts/AgePopupHandler.h"

#include "backend/connect/DashboardConnect.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/ui/Tweens.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/Faces.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/ErrorLogger.h"
#include "shell/services/GeneralPopupSingleton.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Enums::OlderThan18;

namespace {

// Built on first use and empty until SetSender fills it; SendAgeInfo takes DefaultSend while it is
// empty.
AgePopupHandler::Send& sender() {
    static AgePopupHandler::Send send;
    return send;
}

// Fits UpdateInfo to the Send signature by supplying the one argument Send has no place for.
void DefaultSend(std::shared_ptr<Entities::Player> body, std::string token,
                 std::function<void(std::string)> done) {
    Connect::DashboardConnect::UpdateInfo(std::move(body), std::string(), std::move(token),
                                          std::move(done));
}

void ShowLoading(bool shown) {
    if (AppStatusManager* status = AppStatusManager::Instance()) {
        if (shown)
            status->ShowStatus(AppStatusType::Loading);
        else
            status->HideStatus(AppStatusType::Loading);
    }
}

}  // namespace

void AgePopupHandler::SetSender(Send send) {
    sender() = std::move(send);
}

// Must run before SendAgeInfo, which takes a weak pointer to this box for the reply.
void AgePopupHandler::OnCreated() {
    replies_ = std::make_shared<ReplyBox>(GetRuntime().Dispatch());
}

void AgePopupHandler::OnDestroyed() {
    if (replies_) replies_->Close();
}

// Canvas() is called for its side effect of caching the group. _selectedAge starts at -1, so
// submit is off here unless SetAge has already run.
void AgePopupHandler::OnStarted() {
    Canvas();
    if (ui::Button* submit = SubmitAgeButton.Get())
        if (_selectedAge < 1) submit->interactable = false;
}

// May return null; callers then skip the fade and switch state at once.
ui::Group* AgePopupHandler::Canvas() {
    if (!_ageCanvas)
        if (auto* group = GetComponent<ui::Group>()) _ageCanvas = engine::Ref(group);
    return _ageCanvas.Get();
}

void AgePopupHandler::ShowPopup() {
    // showing_ covers the fade-in and _isPopupActive the time after it, so a second call in either
    // phase is ignored.
    if (_isPopupActive || showing_) return;
    showing_ = true;
    if (engine::Node* content = ContentArea.Get()) content->SetActive(true);
    // Submit is off until a choice is made, so no empty answer is ever sent.
    if (ui::Button* submit = SubmitAgeButton.Get()) submit->interactable = _selectedAge >= 1;
    ui::Group* canvas = Canvas();
    if (!canvas) {
        _isPopupActive = true;
        showing_ = false;
        return;
    }
    // The canvas takes input only once the fade has ended. The Ref is tested because the handler
    // can be gone by then.
    ui::Tweens::Fade(*canvas, 1, kFade).Replacing().OnComplete([self = engine::Ref(this)] {
        if (!self) return;
        if (ui::Group* group = self->Canvas()) group->SetTakesInput(true);
        self->_isPopupActive = true;
        self->showing_ = false;
    });
}

void AgePopupHandler::HidePopup(std::function<void()> onFinish) {
    if (!_isPopupActive) return;
    // Shared by the faded and the immediate path. onFinish runs while _isPopupActive is still
    // true, so a ShowPopup called from inside it is ignored. The loading sign that SendAgeInfo
    // turned on goes off last.
    auto finish = [self = engine::Ref(this), onFinish = std::move(onFinish)] {
        if (!self) return;
        if (ui::Group* group = self->Canvas()) group->SetTakesInput(false);
        if (onFinish) onFinish();
        self->_isPopupActive = false;
        if (engine::Node* content = self->ContentArea.Get()) content->SetActive(false);
        ShowLoading(false);
    };
    ui::Group* canvas = Canvas();
    if (!canvas) {
        finish();
        return;
    }
    ui::Tweens::Fade(*canvas, 0, kFade).Replacing().OnComplete(std::move(finish));
}

void AgePopupHandler::SetAge(int value) {
    if (value != 1 && value != 2) {
        engine::Log::Warning("No age option {}", value);
        return;
    }
    _selectedAge = value;
    if (ui::Button* submit = SubmitAgeButton.Get()) submit->interactable = true;
    if (ui::Graphic* label = SubmitAgeButtonText.Get())
        ui::Tweens::Color(*label, ui::Color::White(), kChoice).Replacing();
    // Takes the first option with the chosen index and the first with another one. With options 1
    // and 2, SetAge(2) shows 2 and hides 1. Only one option is hidden, so the list is expected to
    // hold two.
    const AgePopup::Structs::AgeSelectionOption* shown = nullptr;
    const AgePopup::Structs::AgeSelectionOption* hidden = nullptr;
    for (const auto& option : AgeSelections) {
        if (!shown && option.Index == value) shown = &option;
        if (!hidden && option.Index != value) hidden = &option;
    }
    if (shown) {
        if (ui::Rect* mark = shown->SelectionTransform.Get())
            ui::Tweens::Scale(*mark, 1.f, kChoice).Replacing().Ease(ui::Ease::OutBack);
        if (ui::Graphic* picture = shown->SelectionImage.Get())
            ui::Tweens::Color(*picture, grayInternalCheckedColor, kChoice).Replacing();
    }
    if (hidden) {
        if (ui::Rect* mark = hidden->SelectionTransform.Get())
            ui::Tweens::Scale(*mark, 0.f, kChoice).Replacing();
        if (ui::Graphic* picture = hidden->SelectionImage.Get())
            ui::Tweens::Color(*picture, darkBlueInternalUnchekedColor, kChoice).Replacing();
    }
    engine::Log::Info("Hiding option {} and showing option {}", hidden ? hidden->Index : 0,
                      shown ? shown->Index : 0);
}

void AgePopupHandler::SendAgeInfo() {
    if (_selectedAge != 1 && _selectedAge != 2) {
        engine::Log::Warning("No age range chosen: nothing is sent.");
        return;
    }
    // A second tap while the first is on its way sends nothing more.
    if (sending_) return;
    // The game's held dashboard comes first; DashboardManager's is the fallback.
    std::shared_ptr<Entities::Dashboard> held = Faces::Game().HeldDashboard();
    if (!held) held = DashboardManager::CurrentDashboard();
    if (!held || !held->Player) {
        engine::Log::Error("No player to save the age range on.");
        return;
    }
    held->Player->OlderThan18 = _selectedAge == 2 ? OlderThan18::MoreOr18 : OlderThan18::From13To17;
    const std::string token = held->Player->TokenSession.value_or("");
    // The fields are blanked on a copy, so the held player keeps its session token.
    auto body = std::make_shared<Entities::Player>(*held->Player);
    body->Password = std::string();
    body->TokenSession = std::string();

    ShowLoading(true);
    sending_ = true;
    // Copied now so that a later tap cannot change what is stored: send with 1, tap 2 while
    // waiting, and OnReply still saves 1.
    const int age = _selectedAge;
    std::weak_ptr<ReplyBox> box = replies_;
    engine::Ref<AgePopupHandler> self(this);
    // May run off the main thread, so it only posts; the handler is looked up inside the posted
    // job.
    auto done = [box, self, age](std::string error) {
        ReplyBox::Post(box, [self, age, error = std::move(error)] {
            if (AgePopupHandler* handler = self.Get()) handler->OnReply(error, age);
        });
    };
    (sender() ? sender() : Send(DefaultSend))(std::move(body), token, std::move(done));
}

// An empty error means success. sending_ is cleared first, so a new send is possible after either
// outcome.
void AgePopupHandler::OnReply(const std::string& error, int age) {
    sending_ = false;
    if (!error.empty()) {
        ShowLoading(false);
        if (GeneralPopupSingleton* popup = GeneralPopupSingleton::Instance())
            popup->Show({.body = error, .header = "", .isErrorExpected = true});
        if (ErrorLogger* log = ErrorLogger::Instance()) log->AddErrorToLog(error, "UpdateInfo");
        engine::Log::Error("The age range was not saved: " + error);
        return;
    }
    engine::Log::Info("The age range was saved.");
    // Saved before the popup closes, so the answer is already stored if the app ends during the
    // fade.
    auto prefs = engine::Preferences::Current();
    prefs->SetInt(kOlderThan18Key, age);
    prefs->Save();
    HidePopup([] {
        auto stored = engine::Preferences::Current();
        if (!stored->HasKey("HomeConcierge") || !stored->HasKey("InitialHomeConciergeWasForced"))
            Faces::Guide().Speech1();
    });
}

}  // namespace Vornak
