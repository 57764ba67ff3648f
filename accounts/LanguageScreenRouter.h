#pragma once
// "/auth/language": a new device whose system language did not decide picks
// the app's language here, and then the guest is created. The screen keeps
// the last language list it was given, so an entry without one shows it again.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "backend/entities/LocalizationData.h"
#include "backend/support/Singleton.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "shell/core/IRouteable.h"

namespace Vornak {

using LanguagePtr = std::shared_ptr<Qel::Localization::Language>;

// The screen's view: the language drop-down, its texts and the submit button.
// The submit button's node carries a group, which its fades move.
class LanguageRenderer : public engine::Component {
public:
    engine::Ref<engine::ui::Group> LanguageSelection;
    engine::Ref<engine::ui::Dropdown> LanguageDropdown;
    engine::Ref<engine::ui::Text> LanguageText;
    engine::Ref<engine::ui::Button> SubmitButton;
    engine::Ref<engine::ui::Text> LanguageContinueText;
    float SubmitButtonFadeInSpeed = 1;
    float SubmitButtonFadeOutSpeed = 0.25f;
    float _easeInSpeed = 1;
    float _easeOutSpeed = 0.25f;

    static constexpr const char* kLanguageKey = "language";

    // Lists the languages by their English names; none is chosen until the
    // list is in, and then the first one is.
    void Init(const std::vector<LanguagePtr>& languages);
    // Stores that language, shows the texts in it and reveals the submit button.
    void SetLanguageSelection(int index);
    // Shows the loading overlay and creates the guest in the stored language.
    void SubmitLanguage();
    void HideSubmitButton();

    const LanguagePtr& CurrentLanguage() const { return _currentLanguage; }

protected:
    void RequiredReferences(engine::ReferenceCheck& c) const override;

private:
    engine::ui::Group* SubmitGroup() const;

    LanguagePtr _currentLanguage;
    std::map<int, LanguagePtr> _availableLanguages;
    engine::ListenerId dropdownListener_{};
    bool listening_ = false;
};

class LanguageScreenRouter : public Singleton<LanguageScreenRouter>, public IRouteable {
public:
    // The screen's group; its own node's when the scene sets none.
    engine::Ref<engine::ui::Group> LanguageScreen;
    engine::Ref<Vornak::LanguageRenderer> LanguageRenderer;

    static constexpr double kFade = 0.5;

    bool IsEntryValid() override { return true; }
    void OnLeaving() override {}
    void Leave(std::function<void()> onLeave) override;
    void OnEntering() override {}
    // Takes a LanguageScreenParameters' list; anything else keeps the last one.
    void Enter(RouteArgs obj) override;
    void OnEnter() override {}

    const std::vector<LanguagePtr>& LoadedLanguages() const { return _loadedLanguages; }

protected:
    void OnStarted() override;
    void RequiredReferences(engine::ReferenceCheck& c) const override;

private:
    engine::ui::Group* Screen();

    std::vector<LanguagePtr> _loadedLanguages;
};

}  // namespace Vornak
