#pragma once
// The error table: maps an error identifier (a fixed name or the back end's
// error text) to a log line and/or a popup. An identifier that is not listed
// falls back to the "ServerConnectionError" entry; without that one the error
// is dropped. The entries are scene data.
#include <functional>
#include <string>
#include <vector>

#include "backend/support/Singleton.h"

namespace Vornak::ErrorHandler::Managers {

enum ErrorTarget : unsigned {
    NONE = 0,
    CONSOLE = 1,  // write a log line
    USER = 2,     // show the popup
    ALL = 3,
};

struct Error {
    std::string ErrorID;
    ErrorTarget Target = NONE;
    std::string ErrorBodyKey;
    std::string ErrorTitleKey;
    // Run when the user confirms the popup; may be empty. Actions cannot be
    // compared, so two entries are equal only when neither has one.
    std::function<void()> OnSubmit;

    bool operator==(const Error& other) const;
};

class ErrorHandlingManager : public Singleton<ErrorHandlingManager> {
public:
    static inline const std::string kFallbackID = "ServerConnectionError";

    std::vector<Error> ErrorMessages;

    void HandleError(const std::string& errorID);
    // Adds the entry unless an equal one is listed.
    void AddError(Error e);

    void ShowError(const Error& e);
    // A modal message (no no button, outside tap ignored) of the two terms.
    void ShowErrorPopup(const std::string& body, const std::string& title,
                        std::function<void()> OnSubmit);
};

}  // namespace Vornak::ErrorHandler::Managers
