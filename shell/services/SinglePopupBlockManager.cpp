/*
 * Fills and shows a one-button popup, and hides it again when the button is tapped. Initialize
 * wipes what the previous popup left, stores the new keys, resolves them through LanguageManager,
 * wires the button and only then makes the popup visible.
 */
#include "shell/services/SinglePopupBlockManager.h"

#include "engine/Node.h"
#include "shell/services/AudioSingleton.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

void SinglePopupBlockManager::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("PopupMain", PopupMain);
    check.Require("CenterDescriptionText", CenterDescriptionText);
    check.Require("PopupButton", PopupButton);
    check.Require("PopupButtonText", PopupButtonText);
    check.Require("CenterLogo", CenterLogo);
}

void SinglePopupBlockManager::OnStarted() {
    SetPopupStatus(false);
    ClearInformation();
}

void SinglePopupBlockManager::Initialize(std::string centerDescriptionKey,
                                         std::string buttonTextKey, std::string logoUrlKey,
                                         std::vector<std::function<void()>> onClickListeners) {
    // Must come before the keys are stored, since it empties them. It also drops the previous
    // popup's listeners, which would otherwise run on this popup's tap.
    ClearInformation();
    _centerDescriptionKey = std::move(centerDescriptionKey);
    _popupButtonKey = std::move(buttonTextKey);
    _imageUrlKey = std::move(logoUrlKey);

    // A key that is no term comes back unchanged, so a picture address can be passed directly. An
    // empty key leads to the default logo.
    logoUrl = _imageUrlKey.empty() ? std::string() : LanguageManager::GetTranslation(_imageUrlKey);
    if (logoUrl.empty())
        SetVornakLogo();
    else
        CenterLogo->LoadImage(logoUrl);
    SetContentInformation();

    for (auto& listener : onClickListeners)
        if (listener) PopupButton->onClick.AddListener(std::move(listener));
    auto self = engine::Ref(this);
    // Added last so that the caller's listeners run before the popup hides.
    PopupButton->onClick.AddListener([self] {
        if (!self) return;
        self->HidePopupListener();
        if (auto* audio = AudioSingleton::Instance()) audio->PlayClick();
    });
    SetPopupStatus(true);
}

void SinglePopupBlockManager::SetContentInformation() {
    CenterDescriptionText->SetText(LanguageManager::GetTranslation(_centerDescriptionKey));
    PopupButtonText->SetText(LanguageManager::GetTranslation(_popupButtonKey));
}

void SinglePopupBlockManager::SetVornakLogo() {
    auto* image = CenterLogo->GetNode().GetComponent<engine::ui::Image>();
    if (!image) return;
    image->sprite = defaultLogo;
    image->SetEnabled(true);
}

void SinglePopupBlockManager::SetPopupStatus(bool showPopup) {
    shown_ = showPopup;
    // The group stays active while hidden; transparency and the input switch do the hiding.
    PopupMain->alpha = showPopup ? 1.f : 0.f;
    PopupMain->SetTakesInput(showPopup);
}

// Leaves visibility and logoUrl as they are; hiding is up to SetPopupStatus.
void SinglePopupBlockManager::ClearInformation() {
    _centerDescriptionKey.clear();
    _popupButtonKey.clear();
    _imageUrlKey.clear();
    CenterDescriptionText->SetText("");
    PopupButtonText->SetText("");
    PopupButton->onClick.ClearListeners();
}

}  // namespace Vornak
