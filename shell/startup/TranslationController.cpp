/*
 * Downloads the term dictionary and installs either it or the saved copy as the app's terms. The
 * constructor reads the saved version, Execute awaits the request, and OnLocalization compares the
 * versions and passes the chosen dictionary to SetLocalizationData, the one place that writes the
 * preferences, the terms and the start-up flags.
 */
#include "shell/startup/TranslationController.h"

#include "accounts/AuthenticationFlowManager.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "shell/core/StartupFlags.h"
#include "shell/services/LanguageManager.h"
#include "shell/startup/LoadingRouter.h"
#include "shell/startup/StartupPopups.h"
#include "shell/startup/StartupRequests.h"

namespace Vornak::System::Translations {

using Entities::Datas::LocalizationData;

TranslationController::TranslationController() {
    auto prefs = engine::Preferences::Current();
    // Without a stored version the optional stays empty and matches no download, not even one with
    // version 0.
    if (prefs->HasKey(_localizationVersionKey))
        _savedLocalizationVersion = prefs->GetInt(_localizationVersionKey);
}

engine::Routine TranslationController::Execute() {
    LoadingRouter::Instance()->SetLoadingMessage("LOADING LANGUAGE..");
    // The success callback holds a bare this, so the operation must outlive the request; the
    // flow's routine keeps it alive through its own copy of the operation list.
    co_await StartupRequests::Current().GetLocalizationData(
        [this](const LocalizationData& data) { OnLocalization(data); },
        [](const std::string&) { engine::Log::Error("Error obtaining localizations."); });
    // Reached after a failed request too, because the error callback only logs.
    AuthenticationFlowManager::ReportTranslationsStepEnded();
}

void TranslationController::OnLocalization(const LocalizationData& data) {
    // The test is for equality, not order: with 7 saved and 7 downloaded the saved text is tried,
    // while a download of 8 or of 6 replaces it.
    if (_savedLocalizationVersion && *_savedLocalizationVersion == data.Version) {
        auto prefs = engine::Preferences::Current();
        LocalizationData saved;
        saved.Version = data.Version;
        if (prefs->HasKey(_serializedLocalizationKey)) {
            auto read = Json::Read<Json::Map<Json::Map<Json::Text>>>(
                prefs->GetString(_serializedLocalizationKey));
            if (read) saved.Localizations = std::move(*read);
        }
        if (saved.Localizations && !saved.Localizations->empty()) {
            // Passes false because this text and its version were just read from the preferences.
            SetLocalizationData(saved, false);
            engine::Log::Info("Localizations are currently up-to-date!");
            return;
        }
        engine::Log::Warning(
            "The saved term dictionary is missing or unreadable; the downloaded one replaces it.");
    }
    SetLocalizationData(data, true);
}

void TranslationController::SetLocalizationData(const LocalizationData& data, bool saveToDisk) {
    if (saveToDisk) {
        // Together: a dictionary kept under another dictionary's version would be
        // taken as up to date and never replaced.
        engine::Preferences::Current()->Apply(
            engine::PreferenceChanges()
                .SetString(_serializedLocalizationKey, Json::Write(data.Localizations))
                .SetInt(_localizationVersionKey, data.Version));
    }
    // Data that carries no dictionary at all is passed on as an empty set of terms.
    LanguageManager::SetTermsDictionary(data.Localizations.value_or(LanguageManager::Terms{}));
    StartupFlags::Get().LocalizationDefined = true;
    StartupFlags::Get().GameConfigurationDefined = true;
    engine::Log::Info("Loaded localization data. Version: {}", data.Version);
}

bool TranslationController::WasSuccessfull() {
    return LanguageManager::HasTerms();
}

void TranslationController::OnBreak() {
    StartupPopups::ShowOfflinePopup();
}

}  // namespace Vornak::System::Translations
