/*
 * Runs a single dialog that its callers share. Each ordinary request becomes a routine that waits
 * in Run until the popup is free, fills it through Open and, a frame later, scales it in;
 * CloseGeneralPopup fades it out and only at the end of the fade resets it and frees it for the
 * next request. The blocking forms skip that queue and take over the popup at once. isPopupOpen,
 * closing_ and dontClosePopup hold the state, and the delayed steps test dontClosePopup again
 * because a blocking form may have come in between.
 */
#include "shell/services/GeneralPopupSingleton.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Wait.h"
#include "engine/devices/Services.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/Tweens.h"
#include "shell/services/AudioSingleton.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;

namespace {

const char* const kErrorHeaderFallback = "OOH! NEAR MISS!";
const char* const kErrorBodyFallback =
    "AN ERROR OCCURRED WHILE TRYING TO CONNECT WITH THE SERVER. PLEASE TRY AGAIN LATER.";

void PlayClick() {
    if (auto* audio = AudioSingleton::Instance()) audio->PlayClick();
}

}  // namespace

// The other methods use most of these without a null test, so they must be set in the scene.
void GeneralPopupSingleton::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("popupTransform", popupTransform);
    check.Require("headerText", headerText);
    check.Require("bodyText", bodyText);
    check.Require("yesButtonText", yesButtonText);
    check.Require("noButtonText", noButtonText);
    check.Require("yesButton", yesButton);
    check.Require("noButton", noButton);
    check.Require("fadeButton", fadeButton);
    check.Require("noButtonObj", noButtonObj);
    check.Require("generalPopupGroup", generalPopupGroup);
}

void GeneralPopupSingleton::Show(PopupRequest request) {
    StartRoutine("SetupGeneralPopup", ShowRoutine(std::move(request)));
}

engine::Routine GeneralPopupSingleton::ShowRoutine(PopupRequest request) {
    return Run(engine::Ref(this), std::move(request));
}

void GeneralPopupSingleton::SetupGeneralPopup(std::string body, Callback yesAction,
                                              std::string header, Callback noAction,
                                              bool isErrorPopup, bool hasNoButton,
                                              bool cantClickOutside, bool isErrorExpected) {
    // Filled by position: the order must follow the fields of PopupRequest, or neighbouring flags
    // would be swapped without a compile error.
    Show({std::move(body), std::move(yesAction), std::move(header), std::move(noAction),
          isErrorPopup, hasNoButton, cantClickOutside, isErrorExpected});
}

engine::Routine GeneralPopupSingleton::SetupGeneralPopupCoroutine(
    std::string body, Callback yesAction, std::string header, Callback noAction, bool isErrorPopup,
    bool hasNoButton, bool cantClickOutside, bool isErrorExpected) {
    return ShowRoutine({std::move(body), std::move(yesAction), std::move(header),
                        std::move(noAction), isErrorPopup, hasNoButton, cantClickOutside,
                        isErrorExpected});
}

// Static, holding the popup by Ref: the routine may run on a caller's component.
engine::Routine GeneralPopupSingleton::Run(engine::Ref<GeneralPopupSingleton> self,
                                           PopupRequest request) {
    // A blocking form is never replaced: requests wait behind it for good.
    while (self && (self->isPopupOpen || self->dontClosePopup)) co_await engine::Wait::EndOfFrame();
    // The loop also ends when the popup is destroyed; the request is then dropped without running
    // either action.
    if (!self) co_return;
    // Nothing waits between the loop's last test and Open setting isPopupOpen, so of several
    // waiting requests one opens and the others go on waiting.
    self->Open(request);
    co_await engine::Wait::EndOfFrame();
    // A blocking form shown during that frame has already set full scale and must not be animated.
    if (self && !self->dontClosePopup) self->MakePopupJump();
}

void GeneralPopupSingleton::Open(PopupRequest& request) {
    SetBlocking(true);
    ui::Tweens::Fade(*generalPopupGroup, 1, kFadeSeconds).Replacing();
    SetTexts(request);

    if (request.hasNoButton) {
        yesButtonText->SetText(LanguageManager::GetTranslation("YesPrompt"));
        noButtonText->SetText(LanguageManager::GetTranslation("NoPrompt"));
        ShowNoButton(true);
    } else {
        ShowNoButton(false);
        yesButtonText->SetText("OK");
    }

    // Yes is not emptied here: the end of the last fade-out has done it, so this popup's action
    // stands alone.
    if (request.yesAction) Yes.Add(std::move(request.yesAction));

    // Handlers of an earlier popup must never run for this one.
    noButton->onClick.ClearListeners();
    fadeButton->onClick.ClearListeners();
    No.RemoveAll();
    auto self = engine::Ref(this);
    // Both ways of saying no get the same handler. Whether the outside tap works at all is decided
    // by fadeButton->interactable, set in SetTexts.
    if (request.noAction) {
        No.Add(std::move(request.noAction));
        noButton->onClick.AddListener([self] {
            if (self) self->OnNoClick();
        });
        fadeButton->onClick.AddListener([self] {
            if (self) self->OnNoClick();
        });
    } else {
        noButton->onClick.AddListener([self] {
            if (self) self->CloseGeneralPopup();
        });
        fadeButton->onClick.AddListener([self] {
            if (self) self->CloseGeneralPopup();
        });
    }

    isPopupOpen = true;
    closing_ = false;
    // Starting size for MakePopupJump, which grows it from 0.6 to 1.
    popupTransform->localScale = {kClosedScale, kClosedScale, kClosedScale};
}

// isErrorExpected wins over isErrorPopup when both are set. The plain form sets no colour and
// relies on the grey that CloseGeneralPopup restores.
void GeneralPopupSingleton::SetTexts(const PopupRequest& request) {
    if (request.isErrorExpected) {
        bodyText->SetText(request.body);
        headerText->SetText(request.header);
        bodyText->color = headerText->color = redErrorColor;
        fadeButton->interactable = false;
        return;
    }
    if (!request.isErrorPopup) {
        bodyText->SetText(request.body);
        headerText->SetText(request.header);
        fadeButton->interactable = !request.cantClickOutside;
        return;
    }
    std::string errorBody = LanguageManager::GetTranslation("ErrorBody");
    // A result equal to the key counts as a missing term. Header and body then both use the
    // built-in texts, even if "ErrorHeader" has a translation.
    if (errorBody == "ErrorBody") {
        headerText->SetText(kErrorHeaderFallback);
        bodyText->SetText(kErrorBodyFallback);
    } else {
        bodyText->SetText(ui::TextFormat::ToUpperInvariant(errorBody));
        headerText->SetText(
            ui::TextFormat::ToUpperInvariant(LanguageManager::GetTranslation("ErrorHeader")));
    }
    bodyText->color = headerText->color = redErrorColor;
    fadeButton->interactable = false;
}

void GeneralPopupSingleton::CloseGeneralPopup() {
    // closing_ keeps a second call during the fade from starting it over; isPopupOpen alone would
    // not, as it stays true until the fade ends.
    if (dontClosePopup || !isPopupOpen || closing_) return;
    closing_ = true;
    // Input is released at the start of the fade, not after its 0.2 seconds.
    SetBlocking(false);
    ui::Tweens::Scale(*popupTransform, kClosedScale, kFadeSeconds).Replacing();
    auto self = engine::Ref(this);
    ui::Tweens::Fade(*generalPopupGroup, 0, kFadeSeconds).Replacing().OnComplete([self] {
        // A blocking form may have taken over during the fade; the reset below would wipe its
        // caption and its action.
        if (!self || self->dontClosePopup) return;
        self->yesButtonText->SetText(LanguageManager::GetTranslation("YesPrompt"));
        self->ShowNoButton(true);
        self->bodyText->color = self->headerText->color = self->grayNormalColor;
        self->Yes.RemoveAll();
        self->No.RemoveAll();
        self->closing_ = false;
        // Lets the next waiting request through, so it comes after the whole reset.
        self->isPopupOpen = false;
    });
}

// Does not close the popup itself; with no yesAction given, Yes has nothing from the request to
// run.
void GeneralPopupSingleton::OnYesClick() {
    Yes.Invoke();
    PlayClick();
}

void GeneralPopupSingleton::OnNoClick() {
    No.Invoke();
    PlayClick();
}

void GeneralPopupSingleton::MakePopupJump() {
    ui::Tweens::Scale(*popupTransform, 1, kJumpSeconds).Ease(ui::Ease::OutBack).Replacing();
}

// The texts are fixed here and not looked up as terms. If the page can't be opened, the form and
// its action stay, so the button can be pressed again.
void GeneralPopupSingleton::SetupVersionPopup() {
    auto self = engine::Ref(this);
    ShowBlockingForm("POR FAVOR, BAIXE A VERSÃO MAIS RECENTE DO APP PARA CONTINUAR",
                     "NOVA VERSÃO DISPONÍVEL", "ATUALIZAR", [self] {
                         if (!self) return;
                         if (!engine::Services::UrlOpener().Open(self->storePageUrl))
                             engine::Log::Error("The store page could not be opened: \"{}\"",
                                                self->storePageUrl);
                     });
}

void GeneralPopupSingleton::SetupOfflinePopup() {
    auto self = engine::Ref(this);
    ShowBlockingForm("O Vornak encontra-se offline - por favor tente mais tarde.", "OFFLINE",
                     "RECARREGAR", [self] {
                         if (self) self->ReloadScene();
                     });
}

void GeneralPopupSingleton::ShowBlockingForm(std::string body, std::string header,
                                             std::string yesCaption, Callback action) {
    if (dontClosePopup) {
        // The first blocking form stays: the user must still see what it asks.
        if (bodyText->GetText() != body)
            engine::Log::Warning("A blocking popup already shows; \"{}\" is not shown over it.",
                                 header);
        return;
    }
    // A fade-out or scale-in still running would hide or shrink the form.
    StopAnimations();
    // The killed fade-out can no longer clear this flag at its end.
    closing_ = false;
    SetBlocking(true);
    generalPopupGroup->alpha = 1;
    popupTransform->localScale = {1, 1, 1};
    bodyText->SetText(std::move(body));
    headerText->SetText(std::move(header));
    bodyText->color = headerText->color = grayNormalColor;
    yesButtonText->SetText(std::move(yesCaption));
    ShowNoButton(false);
    noButton->onClick.ClearListeners();
    yesButton->onClick.ClearListeners();
    fadeButton->onClick.ClearListeners();
    // From here on CloseGeneralPopup returns at once and waiting requests stay in their loop.
    dontClosePopup = true;
    // The actions of a popup that was open are dropped without running, so the button does only
    // what this form asks.
    Yes.RemoveAll();
    No.RemoveAll();
    Yes.Add(std::move(action));
}

void GeneralPopupSingleton::ReloadScene() {
    auto& scenes = GetRuntime().Scenes();
    // With no active scene there is nothing to reload and the call does nothing.
    if (engine::Scene* active = scenes.ActiveScene()) scenes.LoadScene(active->Name());
}

void GeneralPopupSingleton::StopAnimations() {
    ui::Tween::Kill(*generalPopupGroup);
    ui::Tween::Kill(*popupTransform);
}

// Alone, the yes button takes the middle; paired, the place mirroring the no button's.
void GeneralPopupSingleton::ShowNoButton(bool shown) {
    noButtonObj->SetActive(shown);
    auto* yes = engine::ui::FindRect(yesButton->GetNode());
    auto* no = engine::ui::FindRect(*noButtonObj);
    // With the no button at x = 120 the yes button goes to -120, or to 0 when alone; if either has
    // no rect, nothing moves.
    if (yes && no) yes->anchorOffset.x = shown ? -no->anchorOffset.x : 0;
}

void GeneralPopupSingleton::SetBlocking(bool blocking) {
    generalPopupGroup->SetTakesInput(blocking);
}

}  // namespace Vornak
