#pragma once
// The strip of the three podium places and the placing rules: no competitor
// stands in two places, and with all three filled a competitor chosen for
// another place swaps with the one standing there. Every change but a clear
// reports the number of filled places. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"
#include "backend/images/ImageLoader.h"
#include "backend/support/Singleton.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "prediction/PodiumOdds.h"

namespace Vornak {

// Raised with the number of filled places.
class SelectedPodiumCompetitors : public engine::Event<int> {
public:
    SelectedPodiumCompetitors() : engine::Event<int>("SelectedPodiumCompetitors") {}
};

// One place and its views.
class PodiumPlayerAnswer {
public:
    using CompetitorPtr = std::shared_ptr<Entities::Competitor>;
    static constexpr double kFadeSeconds = 0.25;

    // ---- set in the scene
    engine::Ref<engine::ui::Group> Competitor;    // shown while filled
    engine::Ref<engine::ui::Group> NoCompetitor;  // shown while empty
    engine::Ref<engine::ui::Text> _competitorName, _competitorOddsPercentage;
    engine::Ref<ImageLoader> _competitorImage, _competitorFlag;  // either may be absent
    engine::Ref<engine::ui::Image> _competitorTeamColor;

    const CompetitorPtr& CurrentCompetitor() const { return current_; }
    const std::shared_ptr<const PodiumOdds>& Odds() const { return odds_; }
    int Position() const { return position_; }

    void SetAnswerStatus(CompetitorPtr competitor, std::shared_ptr<const PodiumOdds> odds,
                         int position);
    void SetCompetitor(CompetitorPtr competitor);
    void LoadDetails();
    void SetOdds(std::shared_ptr<const PodiumOdds> odds);
    void SetNoCompetitor();
    bool IsCompetitorSet() const { return current_ != nullptr; }

private:
    CompetitorPtr current_;
    std::shared_ptr<const PodiumOdds> odds_;
    int position_ = 0;
};

class PodiumPlayerSelector : public Singleton<PodiumPlayerSelector, WhenMissing::SceneOnly> {
public:
    using CompetitorPtr = std::shared_ptr<Entities::Competitor>;
    using EventPtr = std::shared_ptr<Entities::Entries::EventEntry>;
    static constexpr int kPlaces = 3;

    // Index 0 is the 1st place; set in the scene.
    std::vector<PodiumPlayerAnswer> _playerAnswers;

    SelectedPodiumCompetitors& CurrentCompetitorsTotal() { return currentCompetitorsTotal_; }

    // Places the event's earlier guess, or empties the places; an earlier
    // guess without three ids counts as none.
    void LoadAnswers(EventPtr entry, std::shared_ptr<const PodiumOdds> odds);
    // position 1 to 3; a null competitor empties the place.
    void SetAnswer(int position, CompetitorPtr competitor);
    void RemoveAnswer(int position);
    // Empties every place without reporting.
    void ClearAnswers();

    int GetTotalSelectedCompetitors() const;
    bool CanSubmit() const { return GetTotalSelectedCompetitors() > 2; }
    // 1 to 3, or -1 when no place holds it.
    int GetCompetitorPosition(std::string_view id) const;
    bool IsCompetitorSelected(std::string_view id) const { return GetCompetitorPosition(id) != -1; }
    CompetitorPtr GetCompetitorByID(std::string_view id) const;

    // One podium answer on the event's first goal, the filled places in order.
    std::vector<std::shared_ptr<Entities::Abstraction::Answer>> GetPlayersAnswer() const;
    std::vector<std::string> GetSelectedCompetitorIds() const;

    const EventPtr& CurrentEntry() const { return _currentEntry; }

private:
    void RaiseTotal();

    EventPtr _currentEntry;
    std::shared_ptr<const PodiumOdds> _podiumOdds;
    SelectedPodiumCompetitors currentCompetitorsTotal_;
};

}  // namespace Vornak
