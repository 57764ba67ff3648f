#pragma once
// Where the app keeps its files. Preferences live in the configuration folder,
// outside the data folder that clearing the cache empties. Both can be set
// (players take flags, tests use temporary folders); by default they follow XDG.
#include <filesystem>

namespace engine {

class Paths {
public:
    static std::filesystem::path ConfigDir();
    static std::filesystem::path DataDir();
    static void SetConfigDir(std::filesystem::path dir);
    static void SetDataDir(std::filesystem::path dir);
    // What ships with the app (sounds, fonts): VORNAK_ASSETS_DIR, else the
    // build's own assets folder.
    static std::filesystem::path AssetsDir();
    static void SetAssetsDir(std::filesystem::path dir);
    // Creates the folder (mode 0700) when missing; returns it.
    static std::filesystem::path Ensure(const std::filesystem::path& dir);
};

}  // namespace engine
