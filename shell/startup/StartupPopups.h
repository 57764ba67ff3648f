#pragma once
// The two blocking popups a broken start-up ends in. They go to the general
// popup; a test may put its own in.
#include <functional>

namespace Vornak::StartupPopups {

// The forced-update form: only the store page is offered.
void ShowVersionPopup();
// The offline form: its button reloads the scene.
void ShowOfflinePopup();

struct Override {
    std::function<void()> version;
    std::function<void()> offline;
};
// Empty functions put the general popup back.
void SetOverride(Override popups);

}  // namespace Vornak::StartupPopups
