#pragma once
// The crowd's votes on a podium event's competitors: one row per competitor,
// shares as fractions and as whole percentages. A competitor without a row,
// or an event without votes, has a share of 0.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/entities/Answer.h"

namespace Vornak {

class PodiumOdds {
public:
    using OddsPtr = std::shared_ptr<Entities::OddsV2>;

    PodiumOdds() = default;
    // An absent list counts as no votes.
    explicit PodiumOdds(const Json::List<Json::Ptr<Entities::OddsV2>>& odds);
    explicit PodiumOdds(std::vector<OddsPtr> odds);

    std::vector<OddsPtr> CompetitorOdds;
    int TotalOdds() const { return total_; }

    // The first row of that competitor, or null.
    OddsPtr GetOddsByCompetitorID(std::string_view id) const;
    // 0 to 1.
    float GetCalculatedOdds(std::string_view id) const;
    // The share in whole percent, an exact half going to the even neighbour.
    int GetOddsPercentage(std::string_view id) const;
    // "25%".
    std::string PercentageText(std::string_view id) const;

private:
    int CountOf(std::string_view id) const;
    int total_ = 0;
};

}  // namespace Vornak
