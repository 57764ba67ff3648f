/*
 * Adds up the votes once at construction and derives each competitor's share from that total,
 * looking the row up by id on every call.
 */
#include "prediction/PodiumOdds.h"

#include <utility>

namespace Vornak {

// An absent list becomes an empty vector, which leaves the total at 0.
PodiumOdds::PodiumOdds(const Json::List<Json::Ptr<Entities::OddsV2>>& odds)
    : PodiumOdds(odds ? *odds : std::vector<OddsPtr>{}) {}

PodiumOdds::PodiumOdds(std::vector<OddsPtr> odds) : CompetitorOdds(std::move(odds)) {
    // Null rows are skipped. The total is not recomputed, so rows changed in CompetitorOdds
    // afterwards do not count towards it.
    for (const auto& row : CompetitorOdds)
        if (row) total_ += row->Count;
}

PodiumOdds::OddsPtr PodiumOdds::GetOddsByCompetitorID(std::string_view id) const {
    for (const auto& row : CompetitorOdds)
        if (row && row->CompetitorId && *row->CompetitorId == id) return row;
    return nullptr;
}

int PodiumOdds::CountOf(std::string_view id) const {
    OddsPtr row = GetOddsByCompetitorID(id);
    return row ? row->Count : 0;
}

float PodiumOdds::GetCalculatedOdds(std::string_view id) const {
    // Without votes the division below would be by zero.
    if (total_ <= 0) return 0;
    return static_cast<float>(CountOf(id)) / static_cast<float>(total_);
}

int PodiumOdds::GetOddsPercentage(std::string_view id) const {
    if (total_ <= 0) return 0;
    // In integers, so that an exact half is seen as one.
    const long long scaled = 100LL * CountOf(id);
    // With 1 vote of 8, 100 / 8 is 12 with rest 4, an exact half, and 12 is even, so it stays 12.
    // With 3 of 8, 37 rest 4 goes up to 38.
    long long whole = scaled / total_;
    const long long twiceRest = 2 * (scaled % total_);
    if (twiceRest > total_ || (twiceRest == total_ && whole % 2 != 0)) ++whole;
    return static_cast<int>(whole);
}

std::string PodiumOdds::PercentageText(std::string_view id) const {
    return std::to_string(GetOddsPercentage(id)) + "%";
}

}  // namespace Vornak
