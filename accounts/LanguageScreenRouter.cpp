/*
 * Runs the language choice from the list to the new guest. Enter hands the languages to the
 * renderer's Init, which fills the drop-down; a selection comes back through the listener to
 * SetLanguageSelection, which stores the name, renews the texts and brings up the submit button,
 * and SubmitLanguage then starts the guest's creation. Drop-down positions are the keys of
 * _availableLanguages, so both must be filled from one list in one order. Fade callbacks hold a
 * Ref to their component and do nothing once it is gone.
 */
#include "accounts/LanguageScreenRouter.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/ui/Tweens.h"
#include "shell/core/Faces.h"
#include "shell/core/RouteParameters.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;

// ---- LanguageRenderer ----

void LanguageRenderer::RequiredReferences(engine::ReferenceCheck& c) const {
    c.Require("LanguageDropdown", LanguageDropdown);
    c.Require("LanguageText", LanguageText);
    c.Require("SubmitButton", SubmitButton);
    c.Require("LanguageContinueText", LanguageContinueText);
}

ui::Group* LanguageRenderer::SubmitGroup() const {
    ui::Button* button = SubmitButton.Get();
    return button ? button->GetComponent<ui::Group>() : nullptr;
}

void LanguageRenderer::Init(const std::vector<LanguagePtr>& languages) {
    ui::Dropdown* dropdown = LanguageDropdown.Get();
    if (!dropdown) return;
    dropdown->ClearOptions();
    // With no entries the value can stay unset, so the first entry added
    // becomes the choice and is reported like any other.
    dropdown->SetValueWithoutNotify(-1);
    // Init runs again on a later entry, so the earlier listener goes first; otherwise one
    // selection would be handled twice.
    if (listening_) dropdown->onValueChanged.RemoveListener(dropdownListener_);
    dropdownListener_ = dropdown->onValueChanged.AddListener([self = engine::Ref(this)](int index) {
        if (self) self->SetLanguageSelection(index);
    });
    listening_ = true;
    _availableLanguages.clear();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        // A null language keeps its position and gets an empty label, so the indexes after it
        // still match; choosing it only logs a warning.
        _availableLanguages[static_cast<int>(i)] = languages[i];
        names.push_back(languages[i] ? languages[i]->EnglishName.value_or("") : std::string());
    }
    // Comes last: adding the first option can report a selection at once, and SetLanguageSelection
    // must then find the map filled and the listener attached.
    dropdown->AddOptions(names);
}

void LanguageRenderer::SetLanguageSelection(int index) {
    auto found = _availableLanguages.find(index);
    if (found == _availableLanguages.end() || !found->second) {
        engine::Log::Warning("No language at position {}", index);
        return;
    }
    _currentLanguage = found->second;
    std::string stored = _currentLanguage->Name.value_or("");
    engine::Preferences& prefs = *engine::Preferences::Current();
    prefs.SetString(kLanguageKey, stored);
    prefs.Save();
    engine::Log::Info("Set language to: " + stored);

    // Looked up after storing, so both read in the chosen language.
    if (ui::Text* text = LanguageText.Get())
        text->SetText(LanguageManager::GetTranslation("Language"));
    if (ui::Text* text = LanguageContinueText.Get())
        text->SetText(LanguageManager::GetTranslation("Proceed"));

    ui::Button* button = SubmitButton.Get();
    if (!button) return;
    // HideSubmitButton may have left the node inactive, so it is switched on before the fade. The
    // button takes presses only when the fade ends, or at once if there is no group to fade.
    button->GetNode().SetActive(true);
    ui::Group* group = SubmitGroup();
    if (!group) {
        button->interactable = true;
        return;
    }
    // Replaces a fade-out still running, whose callback would otherwise deactivate the button just
    // shown.
    ui::Tweens::Fade(*group, 1, SubmitButtonFadeInSpeed)
        .Replacing()
        .OnComplete([self = engine::Ref(this)] {
            if (!self) return;
            if (ui::Button* submit = self->SubmitButton.Get()) submit->interactable = true;
        });
}

void LanguageRenderer::SubmitLanguage() {
    AppStatusManager::SetLoadingShown(true);
    SessionFace& session = Faces::Session();
    auto guest = session.GenerateGuest();
    StartRoutine("CreateNewUser", session.CreateNewUser(*this, std::move(guest)));
}

void LanguageRenderer::HideSubmitButton() {
    ui::Button* button = SubmitButton.Get();
    if (!button) return;
    // Off before the fade starts, so a button that is fading away takes no press; its node goes
    // inactive only at the end.
    button->interactable = false;
    ui::Group* group = SubmitGroup();
    if (!group) {
        button->GetNode().SetActive(false);
        return;
    }
    ui::Tweens::Fade(*group, 0, SubmitButtonFadeOutSpeed)
        .Replacing()
        .OnComplete([self = engine::Ref(this)] {
            if (!self) return;
            if (ui::Button* submit = self->SubmitButton.Get()) submit->GetNode().SetActive(false);
        });
}

// ---- LanguageScreenRouter ----

void LanguageScreenRouter::RequiredReferences(engine::ReferenceCheck& c) const {
    c.Require("LanguageRenderer", LanguageRenderer);
}

void LanguageScreenRouter::OnStarted() {
    Screen();
}

ui::Group* LanguageScreenRouter::Screen() {
    // Finds the node's own group on first need and keeps it, so Enter and Leave do not depend on
    // OnStarted having run.
    if (!LanguageScreen)
        if (auto* group = GetComponent<ui::Group>()) LanguageScreen = engine::Ref(group);
    return LanguageScreen.Get();
}

void LanguageScreenRouter::Enter(RouteArgs obj) {
    if (auto parameters = std::dynamic_pointer_cast<LanguageScreenParameters>(obj))
        _loadedLanguages = parameters->Languages;
    if (Vornak::LanguageRenderer* renderer = LanguageRenderer.Get())
        renderer->Init(_loadedLanguages);
    ui::Group* screen = Screen();
    if (!screen) {
        engine::Log::Warning("The language screen has no group to show");
        return;
    }
    ui::Tweens::Fade(*screen, 1, kFade).Replacing().OnComplete([self = engine::Ref(this)] {
        if (ui::Group* group = self ? self->Screen() : nullptr) group->SetTakesInput(true);
    });
}

void LanguageScreenRouter::Leave(std::function<void()> onLeave) {
    if (ui::Group* screen = Screen()) {
        ui::Tweens::Fade(*screen, 0, kFade).Replacing().OnComplete([self = engine::Ref(this)] {
            if (!self) return;
            if (ui::Group* group = self->Screen()) group->SetTakesInput(false);
            AppStatusManager::SetLoadingShown(false);
        });
    }
    // Called at once and not from the fade's callback, so the caller goes on while this screen is
    // still fading.
    onLeave();
}

}  // namespace Vornak
