#pragma once
// Small key-value settings the app keeps between runs (session, language,
// flags). Each key holds either an integer or a text; reading a key as the
// other kind gives the fallback. Implementations are thread-safe, and every
// successful set is durable when it returns, so Save() has nothing left to do.
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Changes to several keys meant to be kept together, for Preferences::Apply.
class PreferenceChanges {
public:
    struct Change {
        std::string key;
        std::variant<std::monostate, int, std::string> value;  // monostate: delete the key
    };

    PreferenceChanges& SetInt(std::string_view key, int value);
    PreferenceChanges& SetString(std::string_view key, std::string_view value);
    PreferenceChanges& DeleteKey(std::string_view key);

    const std::vector<Change>& List() const { return changes_; }

private:
    std::vector<Change> changes_;
};

class Preferences {
public:
    virtual ~Preferences() = default;

    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    // Return false (and log why) when the store could not keep the change.
    virtual bool SetInt(std::string_view key, int value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;
    // Makes every change, in order, as one write: readers, a crash or a kill
    // see all of them or none. Keys whose values must agree go this way.
    // False (logged) when the store could not keep them; then none is kept.
    virtual bool Apply(const PreferenceChanges& changes) = 0;

    // Kept for the app's calls: writes are already through.
    void Save() {}

    // The process-wide store. Installed once at start-up (tests install an
    // in-memory one); until then an in-memory store stands in, with a warning,
    // so nothing crashes but nothing is kept either.
    static std::shared_ptr<Preferences> Current();
    static void SetCurrent(std::shared_ptr<Preferences> store);
};

}  // namespace engine
