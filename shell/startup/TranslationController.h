#pragma once
// Start-up operation 3: the term dictionary. A download whose version equals
// the saved one installs the saved text and leaves the preferences alone;
// anything else installs the download and saves it. A saved text that is
// missing, unreadable or empty never wins, or the app could not start again.
// A failed request still succeeds when a dictionary is installed already.
// Breaks into the offline popup.
#include <optional>
#include <string>

#include "backend/entities/LocalizationData.h"
#include "shell/startup/IWorkFlowOperation.h"

namespace Vornak::System::Translations {

class TranslationController : public IWorkFlowOperation {
public:
    static inline const std::string _serializedLocalizationKey = "serializedLocalization";
    static inline const std::string _localizationVersionKey = "localizationVersion";

    // Reads the saved version now: each start-up sees the preferences afresh.
    TranslationController();

    engine::Routine Execute() override;
    bool WasSuccessfull() override;
    void OnBreak() override;

    // Installs the dictionary as the app's terms, and saves it when asked.
    static void SetLocalizationData(const Entities::Datas::LocalizationData& data, bool saveToDisk);

private:
    void OnLocalization(const Entities::Datas::LocalizationData& data);

    std::optional<int> _savedLocalizationVersion;
};

}  // namespace Vornak::System::Translations
