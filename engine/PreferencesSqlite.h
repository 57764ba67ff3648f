#pragma once
// The desktop store: one SQLite file in the configuration folder, created with
// mode 0600. Every set, and every Apply as a whole, is its own transaction in
// WAL mode with synchronous=FULL, so a crash or a kill leaves the last
// committed values. Keys and values only
// ever travel as bound parameters.
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferencesSqlite final : public Preferences {
public:
    static constexpr const char* kFileName = "preferences.db";

    // Opens (creating when missing) the store at `file`; null, with the reason
    // logged, when the file cannot be opened or is not a store.
    static std::shared_ptr<PreferencesSqlite> Open(const std::filesystem::path& file);
    // The store in Paths::ConfigDir().
    static std::shared_ptr<PreferencesSqlite> OpenDefault();

    ~PreferencesSqlite() override;
    PreferencesSqlite(const PreferencesSqlite&) = delete;
    PreferencesSqlite& operator=(const PreferencesSqlite&) = delete;

    int GetInt(std::string_view key, int fallback = 0) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    bool HasKey(std::string_view key) const override;
    bool SetInt(std::string_view key, int value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    bool Apply(const PreferenceChanges& changes) override;

private:
    struct Statements;
    PreferencesSqlite(sqlite3* db, std::unique_ptr<Statements> statements);

    // step runs one statement with mutex_ already held; write takes the mutex.
    template <class Bind>
    bool step(sqlite3_stmt* statement, Bind&& bind, const char* what);
    template <class Bind>
    bool write(sqlite3_stmt* statement, Bind&& bind, const char* what);
    template <class Read>
    void read(std::string_view key, Read&& read) const;

    mutable std::mutex mutex_;
    sqlite3* db_;
    std::unique_ptr<Statements> statements_;
};

}  // namespace engine
