/*
 * Stores each key as one row of an SQLite table, through four statements prepared once at opening
 * and reused by every call. Open makes the file private, configures the connection and prepares
 * the statements; any failure closes what was opened and gives null. Reads go through read and
 * single writes through write, which take the mutex, while Apply takes it once and runs step for
 * each change inside one transaction. The connection and its statements are shared state, so
 * nothing may use them without that mutex.
 */
#include "engine/PreferencesSqlite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <type_traits>
#include <utility>
#include <variant>

#include <sqlite3.h>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {

// Owns the prepared statements, which must be finalized before their connection closes.
// sqlite3_finalize accepts null, so a set that was only partly prepared can be destroyed too.
struct PreferencesSqlite::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* clear = nullptr;

    ~Statements() {
        for (sqlite3_stmt* s : {get, set, remove, clear}) sqlite3_finalize(s);
    }
};

namespace {

// The file exists with mode 0600 before SQLite touches it; SQLite gives its
// journal files the main file's mode.
bool createPrivate(const std::filesystem::path& file) {
    // Without O_EXCL an existing file is opened as it is; O_NOFOLLOW makes the call fail when the
    // last part of the path is a symbolic link.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    // The mode passed to open counts only for a new file, so this also narrows an existing one,
    // for example from 0644 to 0600.
    bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The length is passed along because a string_view need not end in a zero byte. SQLITE_TRANSIENT
// makes SQLite copy the text, so the view may die before the statement runs.
int bindText(sqlite3_stmt* s, int index, std::string_view text) {
    return sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace

std::shared_ptr<PreferencesSqlite> PreferencesSqlite::Open(const std::filesystem::path& file) {
    if (!createPrivate(file)) {
        Log::Error("Preferences: cannot create the store file ({})", std::strerror(errno));
        return nullptr;
    }
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, which leaves mutex_ to serialise
    // its use. There is no CREATE flag because createPrivate has already made the file.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    // Logs before closing, since the message belongs to the connection. The handle can be null if
    // SQLite could not allocate it, and closing null does nothing.
    auto fail = [&](const char* step) {
        Log::Error("Preferences: cannot {} the store: {}", step,
                   db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close_v2(db);
        return nullptr;
    };
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) return fail("open");
    // Waits up to 5000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db, 5000);
    // SQLite opens files lazily, so one that is not a database is found out here rather than at
    // open. The value column has no declared type, so the integer 5 and the text "5" are stored as
    // different kinds.
    if (!exec(db, "PRAGMA journal_mode=WAL") || !exec(db, "PRAGMA synchronous=FULL") ||
        !exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)"))
        return fail("prepare");

    auto statements = std::make_unique<Statements>();
    auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) ==
               SQLITE_OK;
    };
    if (!prepare("SELECT value FROM prefs WHERE key = ?1", &statements->get) ||
        !prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                 &statements->set) ||
        !prepare("DELETE FROM prefs WHERE key = ?1", &statements->remove) ||
        !prepare("DELETE FROM prefs", &statements->clear)) {
        // Finalizes first, because sqlite3_close_v2 puts off the real close while statements
        // remain.
        statements.reset();
        return fail("prepare");
    }
    return std::shared_ptr<PreferencesSqlite>(new PreferencesSqlite(db, std::move(statements)));
}

std::shared_ptr<PreferencesSqlite> PreferencesSqlite::OpenDefault() {
    return Open(Paths::Ensure(Paths::ConfigDir()) / kFileName);
}

PreferencesSqlite::PreferencesSqlite(sqlite3* db, std::unique_ptr<Statements> statements)
    : db_(db), statements_(std::move(statements)) {}

PreferencesSqlite::~PreferencesSqlite() {
    statements_.reset();
    sqlite3_close_v2(db_);
}

// The callback runs under the mutex while the row is current: it must copy what it needs and must
// not call this store again, which would lock the mutex twice. It is not called when the key is
// missing, so the caller's fallback stands.
template <class Read>
void PreferencesSqlite::read(std::string_view key, Read&& read) const {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = statements_->get;
    if (bindText(s, 1, key) == SQLITE_OK) {
        int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW)
            read(s);
        else if (rc != SQLITE_DONE)
            Log::Error("Preferences: read failed: {}", sqlite3_errmsg(db_));
    }
    // A stepped statement must be reset before it can be bound again; the reset also ends the
    // read, and clearing the bindings drops the copied key.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

template <class Bind>
bool PreferencesSqlite::step(sqlite3_stmt* s, Bind&& bind, const char* what) {
    // A failed bind skips the step. These statements return no rows, so SQLITE_DONE is the one
    // successful result.
    bool ok = bind(s) == SQLITE_OK && sqlite3_step(s) == SQLITE_DONE;
    if (!ok) Log::Error("Preferences: {} failed: {}", what, sqlite3_errmsg(db_));
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return ok;
}

template <class Bind>
bool PreferencesSqlite::write(sqlite3_stmt* s, Bind&& bind, const char* what) {
    std::lock_guard lock(mutex_);
    return step(s, std::forward<Bind>(bind), what);
}

int PreferencesSqlite::GetInt(std::string_view key, int fallback) const {
    int result = fallback;
    read(key, [&](sqlite3_stmt* s) {
        // The type is checked first because SQLite would otherwise convert the text "5" to 5
        // instead of leaving the fallback.
        if (sqlite3_column_type(s, 0) == SQLITE_INTEGER) result = sqlite3_column_int(s, 0);
    });
    return result;
}

std::string PreferencesSqlite::GetString(std::string_view key, std::string_view fallback) const {
    std::string result(fallback);
    read(key, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return;
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // The byte count keeps zero bytes inside the text, and the copy is needed because SQLite's
        // pointer ends with the reset.
        result.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    });
    return result;
}

bool PreferencesSqlite::HasKey(std::string_view key) const {
    bool found = false;
    read(key, [&](sqlite3_stmt*) { found = true; });
    return found;
}

bool PreferencesSqlite::SetInt(std::string_view key, int value) {
    return write(
        statements_->set,
        [&](sqlite3_stmt* s) {
            int rc = bindText(s, 1, key);
            return rc == SQLITE_OK ? sqlite3_bind_int(s, 2, value) : rc;
        },
        "set");
}

bool PreferencesSqlite::SetString(std::string_view key, std::string_view value) {
    return write(
        statements_->set,
        [&](sqlite3_stmt* s) {
            int rc = bindText(s, 1, key);
            return rc == SQLITE_OK ? bindText(s, 2, value) : rc;
        },
        "set");
}

bool PreferencesSqlite::DeleteKey(std::string_view key) {
    return write(
        statements_->remove, [&](sqlite3_stmt* s) { return bindText(s, 1, key); }, "delete");
}

bool PreferencesSqlite::DeleteAll() {
    return write(
        statements_->clear, [](sqlite3_stmt*) { return SQLITE_OK; }, "delete all");
}

bool PreferencesSqlite::Apply(const PreferenceChanges& changes) {
    std::lock_guard lock(mutex_);
    // IMMEDIATE takes the write lock now, so waiting for another writer happens before the first
    // change, not halfway through.
    if (!exec(db_, "BEGIN IMMEDIATE")) {
        Log::Error("Preferences: cannot start a write: {}", sqlite3_errmsg(db_));
        return false;
    }
    bool ok = true;
    for (const auto& change : changes.List()) {
        ok = std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                    return step(
                        statements_->remove,
                        [&](sqlite3_stmt* s) { return bindText(s, 1, change.key); }, "delete");
                else
                    return step(
                        statements_->set,
                        [&](sqlite3_stmt* s) {
                            int rc = bindText(s, 1, change.key);
                            if (rc != SQLITE_OK) return rc;
                            if constexpr (std::is_same_v<T, int>)
                                return sqlite3_bind_int(s, 2, value);
                            else
                                return bindText(s, 2, value);
                        },
                        "set");
            },
            change.value);
        // If the second of three changes fails, the third is not tried and the rollback undoes the
        // first.
        if (!ok) break;
    }
    if (ok && !exec(db_, "COMMIT")) {
        Log::Error("Preferences: cannot keep a write: {}", sqlite3_errmsg(db_));
        ok = false;
    }
    // After a failed COMMIT SQLite may have rolled back already; this then does nothing.
    if (!ok) exec(db_, "ROLLBACK");
    return ok;
}

}  // namespace engine
