#pragma once
// What the start-up settles for the rest of the app: whether this build may
// run, and whether the term dictionary and the game configuration are in.
// The game manager reads and writes these; main thread only.
#include <string>

#include "backend/support/BuildSettings.h"

namespace Vornak {

struct StartupFlags {
    static inline bool versionOk = false;
    static inline bool LocalizationDefined = false;
    static inline bool GameConfigurationDefined = false;

    // The build's version name, which also names its version file.
    static std::string appVersion() { return BuildSettings::Get().VersionName; }

    static void Reset() { versionOk = LocalizationDefined = GameConfigurationDefined = false; }
};

}  // namespace Vornak
