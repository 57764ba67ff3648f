#pragma once
// The settings of the build: the version name, the static store that holds the
// version files, the error-log service, the push application id and the video
// token. Defaults point at the local back end; players override them by flags
// at start-up, before anything reads them.
#include <string>

namespace Vornak {

struct BuildSettingsValues {
    std::string VersionName = "localhost.api";
    std::string UrlPointer = "http://127.0.0.1:8765";
    std::string UrlLogs = "http://127.0.0.1:8765";
    std::string PushAppId = "local-push-app";
    std::string VideoToken;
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
