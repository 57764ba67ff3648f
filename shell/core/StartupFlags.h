#pragma once
// What the start-up settles for the rest of the app: whether this build may
// run, and whether the term dictionary and the game configuration are in.
// Held in the app's state, so they outlive a reload of the scene; the game
// manager reads and writes them. Main thread only.
#include <string>

#include "backend/support/BuildSettings.h"

namespace Vornak {

struct StartupFlags {
    bool versionOk = false;
    bool LocalizationDefined = false;
    bool GameConfigurationDefined = false;

    // The app's flags.
    static StartupFlags& Get();

    // The build's version name, which also names its version file.
    static std::string appVersion() { return BuildSettings::Get().VersionName; }
};

}  // namespace Vornak
