/*
 * Lists the player's consents as switch rows and lets each be withdrawn. Entering the screen loads
 * the list and builds a row per entry, linked back to the screen. A tap shows the switch as
 * removed at once and asks for confirmation; a refusal or a failed request puts it back, while a
 * successful one makes the screen reload and rebuild its rows. Two guards keep this in order:
 * busy_ on a row, from tap to outcome, and load_ on the screen, which numbers the loads.
 */
#include "accounts/ConsentsCanvasRoute.h"

#include "backend/gateway/ConsentsApiGateway.h"
#include "engine/Log.h"
#include "engine/ui/Tweens.h"
#include "shell/core/RouterManager.h"
#include "shell/services/CommonPopups.h"
#include "shell/services/FailedRequest.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Gateway::ConsentsApiGateway;

namespace {

void SetTerm(const engine::Ref<ui::Text>& text, const char* term) {
    if (ui::Text* view = text.Get()) view->SetText(LanguageManager::GetTranslation(term));
}

}  // namespace

// ---- a row ----

void ConsentsController::OnInit(std::string consentId, std::string consentType, std::string name) {
    id = std::move(consentId);
    type = std::move(consentType);
    if (ui::Text* text = consentName.Get()) text->SetText(name);
    // A listed consent starts out as given; the row takes no other starting state from the reply.
    ShowGiven();
}

void ConsentsController::ShowGiven() {
    if (ui::Image* background = switchBackground.Get())
        ui::Tweens::Color(*background, acceptConsentSwitch, kSwitchSeconds).Replacing();
}

// Undoes the early look set by SwitchButtonClick, both colour and animator trigger, and frees the
// row for another tap. A No and a failed request both end here.
void ConsentsController::Decline() {
    busy_ = false;
    ShowGiven();
    if (ui::AnimatorBase* animator = buttonSwitch.Get()) animator->SetTrigger("GiveConsent");
}

void ConsentsController::SwitchButtonClick() {
    // A second tap while asking or sending would ask (and send) twice.
    if (busy_) return;
    // Stays set past the popup: on Yes it is held until the request is answered. Closing the popup
    // without an answer would not clear it, hence cantClickOutside below.
    busy_ = true;
    if (ui::Image* background = switchBackground.Get())
        ui::Tweens::Color(*background, removeConsentSwitch, kSwitchSeconds).Replacing();
    if (ui::AnimatorBase* animator = buttonSwitch.Get()) animator->SetTrigger("RemoveConsent");
    engine::Ref<ConsentsController> self(this);
    auto close = [] {
        if (GeneralPopupSingleton* popup = GeneralPopupSingleton::Instance())
            popup->CloseGeneralPopup();
    };
    CommonPopups::Show({
        .body = LanguageManager::GetTranslation("(Consents)RemoveConsentBody"),
        .yesAction =
            [self] {
                if (self) self->RemoveConsent(self->id, self->type);
            },
        .header = LanguageManager::GetTranslation("(Consents)RemoveConsentHeader"),
        .noAction =
            [self, close] {
                close();
                if (self) self->Decline();
            },
        .hasNoButton = true,
        .cantClickOutside = true,
    });
}

void ConsentsController::RemoveConsent(std::string consentId, std::string consentType) {
    busy_ = true;
    engine::Ref<ConsentsController> self(this);
    StartRoutine("RemoveConsent",
                 ConsentsApiGateway::RemoveConsent(
                     std::move(consentId), std::move(consentType),
                     // Whatever the reply says, the reload shows what the back end holds.
                     [self](Json::Ptr<Entities::RemoveConsentResponse>) {
                         if (!self) return;
                         // Cleared before the reload, because GetConsents starts by destroying the
                         // listed rows, this one included; self must not be used after that call.
                         self->busy_ = false;
                         if (ConsentsCanvasRoute* route = self->screen.Get()) route->GetConsents();
                     },
                     [self](std::string error) {
                         engine::Log::Error("RemoveConsent failed: " + error);
                         if (self) self->Decline();
                         CommonPopups::Show({
                             .body = LanguageManager::GetTranslation("(Consents)ErrorBody"),
                             .header = LanguageManager::GetTranslation("(Consents)ErrorHeader"),
                         });
                     }));
}

// ---- the screen ----

void ConsentsCanvasRoute::OnStarted() {
    if (!canvasGroup)
        if (auto* group = GetComponent<ui::Group>()) canvasGroup = engine::Ref(group);
}

void ConsentsCanvasRoute::Enter(RouteArgs) {
    SetTerm(consentTitle, "(Consents)Consents");
    SetTerm(goBack, "GoBack");
    if (ui::Group* group = canvasGroup.Get()) {
        ui::Tweens::Fade(*group, 1, kFade).Replacing().OnComplete([self = engine::Ref(this)] {
            if (ui::Group* shown = self ? self->canvasGroup.Get() : nullptr)
                shown->SetTakesInput(true);
        });
    }
    GetConsents();
}

void ConsentsCanvasRoute::ClearRows() {
    for (const auto& row : rows_)
        if (ConsentsController* controller = row.Get()) engine::Destroy(&controller->GetNode());
    rows_.clear();
}

void ConsentsCanvasRoute::GetConsents() {
    ClearRows();
    // Numbers this load. If load 1 is still out when load 2 starts, load_ is 2 and the reply
    // carrying 1 is dropped, be it a list or an error.
    const std::uint64_t load = ++load_;
    engine::Ref<ConsentsCanvasRoute> self(this);
    StartRoutine(ConsentsApiGateway::GetAllConsents(
        [self, load](Json::List<Json::Ptr<Entities::ConsentsResponse>> consents) {
            // A later load has started (and cleared); only its reply counts.
            if (!self || load != self->load_) return;
            self->ClearRows();
            engine::Node* parent = self->content.Get();
            if (!parent || !self->consentPrefab || !consents) return;
            for (const auto& consent : *consents) {
                if (!consent) continue;
                engine::Node& row = engine::Instantiate(self->consentPrefab, *parent);
                auto* controller = row.GetComponent<ConsentsController>();
                // rows_ tracks controllers, so ClearRows could not find a row without one; it is
                // destroyed here instead of staying on screen.
                if (!controller) {
                    engine::Log::Error("A consent row has no ConsentsController");
                    engine::Destroy(&row);
                    continue;
                }
                // The row's way back to the screen: without it a successful removal would not
                // reload the list.
                controller->screen = self;
                controller->OnInit(consent->id.value_or(""), consent->type.value_or(""),
                                   consent->name.value_or(""));
                self->rows_.emplace_back(controller);
            }
        },
        [self, load](std::string error) {
            if (!self || load != self->load_) return;
            // An empty list and a failed one must not look the same.
            FailedRequest::Report("GetAllConsents", error);
        }));
}

// Skips rows already destroyed. The pointers are borrowed and must not be kept across a load,
// since ClearRows destroys the rows behind them.
std::vector<ConsentsController*> ConsentsCanvasRoute::Rows() const {
    std::vector<ConsentsController*> rows;
    for (const auto& row : rows_)
        if (ConsentsController* controller = row.Get()) rows.push_back(controller);
    return rows;
}

void ConsentsCanvasRoute::GoBack() {
    if (RouterManager* router = RouterManager::Instance()) router->GoBack();
}

void ConsentsCanvasRoute::OnLeaving() {
    ui::Group* group = canvasGroup.Get();
    if (!group) return;
    // Input goes off before the fade-out, the reverse of Enter, which turns it on after the
    // fade-in, so taps are not taken while the screen is partly faded.
    group->SetTakesInput(false);
    ui::Tweens::Fade(*group, 0, kFade).Replacing();
}

}  // namespace Vornak
