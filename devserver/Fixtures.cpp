/*
 * Loads the fixture documents and pictures into memory and answers from there. Load goes through
 * the catalog, which pairs each file name with the check for its record type, and gives up at the
 * first file that is missing or does not read. PointPicturesAt rewrites addresses in the loaded
 * texts, so it has to come after Load, and again after another one. Text and Picture only look
 * names up and hand out references into the maps.
 */
#include "devserver/Fixtures.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backend/entities/AuthenticationPackage.h"
#include "backend/entities/ConsentsResponse.h"
#include "backend/entities/EnergyReceiptItem.h"
#include "backend/entities/FormatNumber.h"
#include "backend/entities/League.h"
#include "backend/entities/NotificationNormal.h"
#include "backend/entities/ProfileResponse.h"
#include "backend/entities/QuizEntry.h"
#include "backend/entities/ShakePackage.h"
#include "devserver/DevRecords.h"
#include "devserver/GameDay.h"

namespace devserver {

namespace {

namespace E = Vornak::Entities;

// The elements are pointers, so one list can hold different kinds under an abstract base, as the
// notifications and contents do.
template <class T>
using Many = std::vector<E::Ptr<T>>;

}  // namespace

const std::vector<FixtureFile>& FixtureCatalog() {
    // The type given here must be the one the file is later read with: Fixtures::Read gives an
    // empty T when a text does not fit, so a mismatch would show as missing data and not as an
    // error. A file without a line here is not loaded, and Text answers it with an empty string.
    static const std::vector<FixtureFile> catalog = {
        {"languages.json", &ReadsAs<Many<Qel::Localization::Language>>},
        {"localization.json", &ReadsAs<E::Datas::LocalizationData>},
        {"game-configurations.json", &ReadsAs<Many<E::GameConfigurations>>},
        {"dashboard.json", &ReadsAs<E::Ptr<E::Dashboard>>},
        {"competitors.json", &ReadsAs<Many<E::Competitor>>},
        {"tournaments.json", &ReadsAs<Many<E::Tournament>>},
        {"user-tournaments.json", &ReadsAs<Many<E::UserTournament>>},
        {"notifications.json", &ReadsAs<Many<E::Abstraction::Notification>>},
        {"leagues.json", &ReadsAs<Many<E::League>>},
        {"contents.json", &ReadsAs<Many<E::Abstraction::Content>>},
        {"store-codes.json", &ReadsAs<std::vector<StoreCodeFixture>>},
        {"lightning-shake.json", &ReadsAs<E::Ptr<E::Entries::ShakeEntry>>},
        {"shake-end.json", &ReadsAs<E::Packages::ShakeResponsePackage>},
        {"envelope-open.json", &ReadsAs<Many<E::Prize>>},
        {"stickers.json", &ReadsAs<Many<E::StickerPrize>>},
        {"coupons.json", &ReadsAs<Many<E::CouponPrize>>},
        {"products.json", &ReadsAs<E::Packages::StorePackage>},
        {"push-notifications.json", &ReadsAs<Many<E::NotificationNormal>>},
        {"push-consents.json", &ReadsAs<E::PushNotificationConsent>},
        {"format-numbers.json", &ReadsAs<Many<E::FormatNumber>>},
        {"consents.json", &ReadsAs<Many<E::ConsentsResponse>>},
        {"energy-history.json", &ReadsAs<Many<E::EnergyReceiptItem>>},
        {"quiz-state.json", &ReadsAs<E::QuizState>},
        {"quiz-ranking.json", &ReadsAs<E::Quiz::ResponseQuizRankingData>},
        {"quiz-history.json", &ReadsAs<E::Quiz::QuizHistoryResponse>},
        {"quiz-hint.json", &ReadsAs<E::Ptr<E::Abstraction::Target>>},
        {"profile-response.json", &ReadsAs<Models::Profile::ProfileResponse>},
        {"league-guesses.json", &ReadsAs<Many<LeagueGuessesFixture>>},
        {"game-day.json", &ReadsAs<GameDayFixture>},
    };
    return catalog;
}

bool Fixtures::Load(const std::string& dir, std::string* error) {
    // Texts are gathered aside and moved into texts_ once every file has passed, so a failed Load
    // leaves the fixtures and pictures of an earlier one in place.
    std::map<std::string, std::string, std::less<>> texts;
    for (const FixtureFile& file : FixtureCatalog()) {
        std::string path = dir + "/" + std::string(file.name);
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            if (error) *error = "fixture missing: " + path;
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        if (auto problem = file.check(text.str())) {
            if (error) *error = "fixture " + std::string(file.name) + " does not read: " + *problem;
            return false;
        }
        texts.emplace(std::string(file.name), text.str());
    }
    texts_ = std::move(texts);

    // Only files found here are ever served: a request names a key of this
    // map, never a path on disk.
    pictures_.clear();
    // With an error code, the folder test and the opening of the iterator do not throw. Without a
    // pictures folder the map stays empty and Load still succeeds.
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(dir) / "pictures";
    if (std::filesystem::is_directory(folder, ec))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
            // The extension is compared exactly, so a file ending in .PNG is left out.
            if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            // The key is the path below the folder, with forward slashes on every platform:
            // pictures/teams/lions.png is kept as teams/lions.png, the form Picture looks up.
            pictures_.emplace(entry.path().lexically_relative(folder).generic_string(),
                              bytes.str());
        }
    return true;
}

// The host constant ends in a slash that is replaced along with it, so `base` must bring its own.
// The host is gone after the first call, so a second call with another base finds nothing to
// replace.
void Fixtures::PointPicturesAt(const std::string& base) {
    for (auto& [name, text] : texts_) {
        std::string out;
        std::size_t from = 0;
        // Each round copies the text up to the match, then `base`, and goes on behind the match,
        // so what was just put in is not searched again.
        for (std::size_t at; (at = text.find(kPictureHost, from)) != std::string::npos;
             from = at + kPictureHost.size())
            out.append(text, from, at - from).append(base);
        // Adds what follows the last match; a text without the host comes out unchanged.
        text = out.append(text, from);
    }
}

const std::string* Fixtures::Picture(std::string_view path) const {
    auto it = pictures_.find(path);
    return it == pictures_.end() ? nullptr : &it->second;
}

const std::string& Fixtures::Text(std::string_view name) const {
    // Static, so the reference returned for an unknown name stays valid after the call.
    static const std::string empty;
    auto it = texts_.find(name);
    return it == texts_.end() ? empty : it->second;
}

}  // namespace devserver
