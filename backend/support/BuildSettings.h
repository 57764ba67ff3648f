#pragma once
// The settings of the build: the version name, the static store that holds the
// version files, the error-log service, the push application id, the video
// token and the store page. Defaults point at the local back end; players override them by flags
// at start-up, before anything reads them.
#include <string>

namespace Vornak {

struct BuildSettingsValues {
    std::string VersionName = "localhost.api";
    std::string UrlPointer = "http://127.0.0.1:8765";
    std::string UrlLogs = "http://127.0.0.1:8765";
    std::string PushAppId = "local-push-app";
    std::string VideoToken;
    // The video-hosting service's host: a link to it plays in the banner.
    std::string VideoHost = "127.0.0.1";
    // The app's page in the store, opened by the forced-update popup.
    std::string StorePageUrl = "http://127.0.0.1:8765/store";
    // The authentication flow manager runs its own start-up (version file,
    // dictionary, stored session or first window) instead of the shell's.
    bool AuthenticationStartup = false;
};

class BuildSettings {
public:
    static const BuildSettingsValues& Get() { return values(); }
    static void Set(BuildSettingsValues v) { values() = std::move(v); }

private:
    static BuildSettingsValues& values() {
        static BuildSettingsValues v;
        return v;
    }
};

}  // namespace Vornak
