#pragma once
// Fills a drop-down with the teams to choose from: one entry per team, named
// after it, each with the team's picture once it has downloaded. onFinish runs
// once, when every picture has arrived. A picture that fails, or that has not
// arrived kPictureWait seconds (game time) after Setup, counts as arrived and
// the placeholder picture stands in for it; a list of no teams finishes at
// once. Destroying the manager stops its downloads and drops their callbacks.
// Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "backend/entities/Competitor.h"
#include "backend/support/CoroutineManager.h"
#include "engine/Ref.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/ui/Dropdown.h"

namespace Vornak {

class FavoriteTeamDropdownManager {
public:
    using CompetitorPtr = std::shared_ptr<Entities::Competitor>;

    static constexpr double kPictureWait = 10;

    FavoriteTeamDropdownManager(std::vector<CompetitorPtr> competitors,
                                engine::ui::Dropdown& dropdown, CoroutineManager& coroutine);
    ~FavoriteTeamDropdownManager();
    FavoriteTeamDropdownManager(const FavoriteTeamDropdownManager&) = delete;
    FavoriteTeamDropdownManager& operator=(const FavoriteTeamDropdownManager&) = delete;

    // Shown for a team whose picture failed or is late (may be null).
    std::shared_ptr<engine::Sprite> placeholderPicture;

    void Setup(std::function<void(engine::ui::Dropdown&)> onFinish);

    int LoadedCompetitors() const { return loadedCompetitors; }
    bool Finished() const { return finished_; }

private:
    void Arrived(std::size_t team, std::shared_ptr<engine::Sprite> picture);
    void SetPicture(const std::string& name, std::shared_ptr<engine::Sprite> picture,
                    bool keepExisting);
    void FinishWhenComplete();
    void GiveUpWaiting();

    std::vector<CompetitorPtr> competitors;
    engine::Ref<engine::ui::Dropdown> dropdown;
    std::function<void(engine::ui::Dropdown&)> onFinish;
    int loadedCompetitors = 0;
    engine::Ref<CoroutineManager> coroutine;

    std::vector<bool> arrived_;
    std::vector<engine::RoutineHandle> routines_;
    // Callbacks hold it weakly: once the manager is gone they do nothing.
    std::shared_ptr<FavoriteTeamDropdownManager*> self_;
    bool settingUp_ = false;
    bool finished_ = false;
};

}  // namespace Vornak
