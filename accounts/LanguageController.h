#pragma once
// A language window with no route: nothing in the app opens it (the language
// screen is "/auth/language"). Kept small: it stores a chosen language under
// "language". Main thread only.
#include <map>
#include <memory>
#include <string>

#include "accounts/AuthenticationWindow.h"
#include "backend/entities/LocalizationData.h"

namespace Vornak::Authentication::Controllers {

class LanguageController : public AuthenticationWindowController {
public:
    static constexpr const char* LanguageKey = "language";
    std::map<int, std::shared_ptr<Qel::Localization::Language>> Languages;

    LanguageController() : AuthenticationWindowController(AuthenticationWindowType::Language) {}

    void SetDropdownOnSelect(int index);
    bool IsLanguageSaved() const;
    std::string CurrentLanguageKey() const;
    void SetCurrentLanguage(const std::string& name);
};

}  // namespace Vornak::Authentication::Controllers
