#include "devserver/Fixtures.h"

#include <fstream>
#include <sstream>

#include "backend/entities/AuthenticationPackage.h"
#include "backend/entities/ConsentsResponse.h"
#include "backend/entities/FormatNumber.h"
#include "backend/entities/League.h"
#include "backend/entities/NotificationNormal.h"
#include "backend/entities/ProfileResponse.h"
#include "backend/entities/QuizEntry.h"
#include "backend/entities/ShakePackage.h"
#include "devserver/DevRecords.h"

namespace devserver {

namespace {

namespace E = Vornak::Entities;

template <class T>
std::optional<std::string> Check(std::string_view text) {
    auto result = Vornak::Json::Read<T>(text);
    if (!result) return result.error().ToString();
    return std::nullopt;
}

// The energy history rows have no record in the app yet; they must at least
// be a list of objects.
std::optional<std::string> CheckObjectList(std::string_view text) {
    auto rows = Vornak::Json::Read<std::vector<E::RawJson>>(text);
    if (!rows) return rows.error().ToString();
    for (const E::RawJson& row : *rows) {
        if (row.json.empty() || row.json.front() != '{') return std::string("an element is not an object");
    }
    return std::nullopt;
}

template <class T>
using Many = std::vector<E::Ptr<T>>;

}  // namespace

const std::vector<FixtureFile>& FixtureCatalog() {
    static const std::vector<FixtureFile> catalog = {
        {"languages.json", &Check<Many<Qel::Localization::Language>>},
        {"localization.json", &Check<E::Datas::LocalizationData>},
        {"game-configurations.json", &Check<Many<E::GameConfigurations>>},
        {"dashboard.json", &Check<E::Ptr<E::Dashboard>>},
        {"competitors.json", &Check<Many<E::Competitor>>},
        {"tournaments.json", &Check<Many<E::Tournament>>},
        {"user-tournaments.json", &Check<Many<E::UserTournament>>},
        {"notifications.json", &Check<Many<E::Abstraction::Notification>>},
        {"leagues.json", &Check<Many<E::League>>},
        {"contents.json", &Check<Many<E::Abstraction::Content>>},
        {"store-codes.json", &Check<std::vector<StoreCodeFixture>>},
        {"lightning-shake.json", &Check<E::Ptr<E::Entries::ShakeEntry>>},
        {"shake-end.json", &Check<E::Packages::ShakeResponsePackage>},
        {"envelope-open.json", &Check<Many<E::Prize>>},
        {"stickers.json", &Check<Many<E::StickerPrize>>},
        {"coupons.json", &Check<Many<E::CouponPrize>>},
        {"products.json", &Check<E::Packages::StorePackage>},
        {"push-notifications.json", &Check<Many<E::NotificationNormal>>},
        {"push-consents.json", &Check<E::PushNotificationConsent>},
        {"format-numbers.json", &Check<Many<E::FormatNumber>>},
        {"consents.json", &Check<Many<E::ConsentsResponse>>},
        {"energy-history.json", &CheckObjectList},
        {"quiz-state.json", &Check<E::QuizState>},
        {"quiz-ranking.json", &Check<E::Quiz::ResponseQuizRankingData>},
        {"quiz-history.json", &Check<E::Quiz::QuizHistoryResponse>},
        {"quiz-hint.json", &Check<E::Ptr<E::Abstraction::Target>>},
        {"profile-response.json", &Check<Models::Profile::ProfileResponse>},
    };
    return catalog;
}

bool Fixtures::Load(const std::string& dir, std::string* error) {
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
    return true;
}

const std::string& Fixtures::Text(std::string_view name) const {
    static const std::string empty;
    auto it = texts_.find(name);
    return it == texts_.end() ? empty : it->second;
}

}  // namespace devserver
