#pragma once
// The built-in texts: the few terms shown before the downloaded dictionary is
// installed (start-up steps, the session-expired popup, the naming screen).
#include <string>
#include <vector>

namespace Vornak {

struct LanguageDictionary {
    std::string Key;             // the term
    std::string LanguageString;  // the language code ("en", "pt-BR")
    // "\n" (backslash, n) marks a line break; not the letters "nl", which
    // occur inside words ("online").
    std::string Translation;
};

struct LocalTranslationLibrary {
    std::vector<LanguageDictionary> LocalLanguageLibrary;

    // The library the app ships with.
    static LocalTranslationLibrary BuiltIn();
};

}  // namespace Vornak
