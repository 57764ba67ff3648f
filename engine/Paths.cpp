/*
 * Picks the config, data and assets directories: a path set by the program wins, then the
 * environment, then a default. Only the set paths are stored, under one mutex, so the environment
 * is read again on each call that needs it. Setting an empty path brings the lookup back.
 */
#include "engine/Paths.h"

#include <cstdlib>
#include <mutex>

#include <sys/stat.h>

namespace engine {
namespace {

std::mutex g_mutex;
std::filesystem::path g_config;
std::filesystem::path g_data;
std::filesystem::path g_assets;

// An empty variable counts as unset. For data, XDG_DATA_HOME=/x gives /x/vornak; without it,
// HOME=/h gives /h/.local/share/vornak.
std::filesystem::path xdg(const char* var, const char* fallback) {
    if (const char* v = std::getenv(var); v && *v) return std::filesystem::path(v) / "vornak";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / fallback / "vornak";
    return std::filesystem::temp_directory_path() / "vornak";
}

}  // namespace

std::filesystem::path Paths::ConfigDir() {
    std::lock_guard lock(g_mutex);
    return g_config.empty() ? xdg("XDG_CONFIG_HOME", ".config") : g_config;
}

std::filesystem::path Paths::DataDir() {
    std::lock_guard lock(g_mutex);
    return g_data.empty() ? xdg("XDG_DATA_HOME", ".local/share") : g_data;
}

std::filesystem::path Paths::AssetsDir() {
    std::lock_guard lock(g_mutex);
    if (!g_assets.empty()) return g_assets;
    if (const char* v = std::getenv("VORNAK_ASSETS_DIR"); v && *v) return v;
    return VORNAK_DEFAULT_ASSETS_DIR;
}

void Paths::SetAssetsDir(std::filesystem::path dir) {
    std::lock_guard lock(g_mutex);
    g_assets = std::move(dir);
}

void Paths::SetConfigDir(std::filesystem::path dir) {
    std::lock_guard lock(g_mutex);
    g_config = std::move(dir);
}

void Paths::SetDataDir(std::filesystem::path dir) {
    std::lock_guard lock(g_mutex);
    g_data = std::move(dir);
}

// Only a directory missing before the call gets mode 0700; an existing one keeps its permissions.
// Failures are not reported.
std::filesystem::path Paths::Ensure(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        ::chmod(dir.c_str(), 0700);
    }
    return dir;
}

}  // namespace engine
