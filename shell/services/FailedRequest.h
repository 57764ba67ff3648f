#pragma once
// What every caller does when a request fails: hide the loading overlay, show
// the general popup in its error form, add the error to the error log under
// the operation's name and write an error line. A missing overlay, popup or
// error log is skipped; the line is always written. Main thread only.
#include <functional>
#include <string>

namespace Vornak {

class FailedRequest {
public:
    // `yesAction` runs when the user confirms the error popup; may be empty.
    static void Report(const std::string& operation, const std::string& error,
                       std::function<void()> yesAction = {});
};

}  // namespace Vornak
