#pragma once
// The fixture files the local back end answers from: one JSON document per
// file, each read as its record when loaded, so a broken fixture stops the
// server at start instead of sending the app something it cannot read.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/json/Json.h"

namespace devserver {

// The reader's message when `text` does not read as T.
template <class T>
std::optional<std::string> ReadsAs(std::string_view text) {
    auto result = Vornak::Json::Read<T>(text);
    if (!result) return result.error().ToString();
    return std::nullopt;
}

// A fixture file and the check that reads it as its record.
struct FixtureFile {
    std::string_view name;
    // The reader's message when `text` does not read as the record.
    std::optional<std::string> (*check)(std::string_view text);
};

// Every fixture the server needs.
const std::vector<FixtureFile>& FixtureCatalog();

class Fixtures {
public:
    // The host the fixtures' picture addresses name; the files are kept under
    // "pictures/" with the same paths (scripts/make-pictures.py draws them).
    static constexpr std::string_view kPictureHost = "https://cdn.vornak.example/";

    // Reads and checks every catalogued file in `dir`, and the pictures under
    // its "pictures" folder; false with the reason when a fixture is missing or
    // does not read.
    bool Load(const std::string& dir, std::string* error);

    // The text of a loaded fixture; empty for an unknown name.
    const std::string& Text(std::string_view name) const;

    // Makes every picture address of the fixtures start with `base` instead of
    // the picture host, so the app fetches them from this server.
    void PointPicturesAt(const std::string& base);
    // A picture's PNG bytes by its path under the picture host ("teams/lions.png");
    // null for one there is not.
    const std::string* Picture(std::string_view path) const;

    // A fixture read as T (every fixture was checked at load).
    template <class T>
    T Read(std::string_view name) const {
        auto result = Vornak::Json::Read<T>(Text(name));
        return result ? std::move(*result) : T{};
    }

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, std::string, std::less<>> pictures_;
};

}  // namespace devserver
