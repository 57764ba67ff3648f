#pragma once
// The home's league strip. For now it shows how many leagues the player is
// in; the slots (one per league, a join slot, empty slots) come with the
// league screens. It reloads on every new dashboard while it is live.
// Main thread only.
#include <memory>
#include <vector>

#include "backend/entities/League.h"
#include "backend/support/Singleton.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace Vornak {

class HomeLeagueController : public Singleton<HomeLeagueController, WhenMissing::SceneOnly> {
public:
    using Leagues = std::vector<std::shared_ptr<Entities::LeagueInfo>>;

    // Set in the scene: the strip's count of leagues.
    engine::Ref<engine::ui::Text> leagueCountText;

    // Asks the back end for the player's home leagues and refills the strip;
    // a failed request is logged and leaves the strip as it was. A newer call
    // supersedes one still waiting for its reply.
    void UpdateLeagueInfo();

    // The leagues the strip shows; empty until the first reply.
    const Leagues& ShownLeagues() const { return leagues_; }

protected:
    void OnCreated() override;

private:
    void Fill(Leagues leagues);

    Leagues leagues_;
};

}  // namespace Vornak
