/*
 * Setup lists the teams below a temporary "Loading" entry and spawns one download routine per team
 * on the routine host it was given. Each outcome, picture or failure, comes back to Arrived with
 * the team's index, which updates the entry and a counter; FinishWhenComplete compares that
 * counter with the number of teams. A timer routine ends the wait by marking the missing teams as
 * arrived. The arrived_ flags keep a team from being counted twice when its download answers after
 * the timer.
 */
#include "accounts/FavoriteTeamDropdownManager.h"

#include "backend/images/ImageLoader.h"
#include "engine/Log.h"
#include "engine/Wait.h"

namespace Vornak {

namespace {

// The whole picture, pivot at the lower-left corner.
std::shared_ptr<engine::Sprite> WholePicture(std::shared_ptr<engine::Texture> texture) {
    auto sprite = engine::Sprite::Create(std::move(texture));
    sprite->pivotX = sprite->pivotY = 0;
    return sprite;
}

// Takes the callback by value so that the coroutine frame owns it while suspended; a reference
// could dangle by the time the wait ends.
engine::Routine WaitThen(double seconds, std::function<void()> then) {
    co_await engine::Wait::Seconds(seconds);
    then();
}

}  // namespace

FavoriteTeamDropdownManager::FavoriteTeamDropdownManager(std::vector<CompetitorPtr> competitors,
                                                         engine::ui::Dropdown& dropdown,
                                                         CoroutineManager& coroutine)
    : competitors(std::move(competitors)),
      dropdown(&dropdown),
      coroutine(&coroutine),
      self_(std::make_shared<FavoriteTeamDropdownManager*>(this)) {}

FavoriteTeamDropdownManager::~FavoriteTeamDropdownManager() {
    if (CoroutineManager* host = coroutine.Get())
        for (const engine::RoutineHandle& routine : routines_) host->StopRoutine(routine);
}

void FavoriteTeamDropdownManager::Setup(std::function<void(engine::ui::Dropdown&)> finish) {
    engine::ui::Dropdown* list = dropdown.Get();
    CoroutineManager* host = coroutine.Get();
    if (!list || !host) {
        engine::Log::Error("The team list has no drop-down or no routine host");
        return;
    }
    onFinish = std::move(finish);
    loadedCompetitors = 0;
    finished_ = false;
    arrived_.assign(competitors.size(), false);
    list->ClearOptions();
    list->AddOptions(std::vector<std::string>{"Loading"});

    // A download that answers before the loop ends must not finish the list while "Loading" is
    // still in it, so this flag holds FinishWhenComplete back until the entries are final.
    settingUp_ = true;
    std::weak_ptr<FavoriteTeamDropdownManager*> weak = self_;
    for (std::size_t i = 0; i < competitors.size(); ++i) {
        const CompetitorPtr& team = competitors[i];
        std::string name = team ? team->Name.value_or("") : std::string();
        std::string url = team ? team->IconUrl.value_or("") : std::string();
        list->AddOptions(std::vector<std::string>{name});
        auto loaded = [weak, i](std::shared_ptr<engine::Texture> texture) {
            if (auto self = weak.lock()) (*self)->Arrived(i, WholePicture(std::move(texture)));
        };
        auto failed = [weak, i] {
            if (auto self = weak.lock()) (*self)->Arrived(i, nullptr);
        };
        routines_.push_back(host->Spawn(
            [url, loaded, failed] { return ImageLoader::DownloadImage(url, loaded, failed); }));
    }
    // The options are read back rather than rebuilt from the names, so pictures set during the
    // loop survive. Index 0 is the "Loading" entry.
    std::vector<engine::ui::DropdownOption> teams = list->Options();
    teams.erase(teams.begin());
    list->SetOptions(std::move(teams));
    settingUp_ = false;

    FinishWhenComplete();
    if (!finished_) {
        routines_.push_back(host->Spawn([weak] {
            return WaitThen(kPictureWait, [weak] {
                if (auto self = weak.lock()) (*self)->GiveUpWaiting();
            });
        }));
    }
}

void FavoriteTeamDropdownManager::Arrived(std::size_t team,
                                          std::shared_ptr<engine::Sprite> picture) {
    if (team >= competitors.size()) return;
    const std::string name =
        competitors[team] ? competitors[team]->Name.value_or("") : std::string();
    // A real picture replaces the placeholder that stood in for a late one.
    if (picture)
        SetPicture(name, std::move(picture), false);
    else
        SetPicture(name, placeholderPicture, true);
    // The picture is set before this check, so one that downloads after the timeout still replaces
    // the placeholder while the counter stays as it was.
    if (arrived_[team]) return;
    arrived_[team] = true;
    ++loadedCompetitors;
    FinishWhenComplete();
}

// Changes a copy of the options and writes it back with SetOptions. Entries are matched by their
// text, and a null picture changes nothing. With keepExisting set, an image already there wins, so
// a placeholder does not cover a real picture.
void FavoriteTeamDropdownManager::SetPicture(const std::string& name,
                                             std::shared_ptr<engine::Sprite> picture,
                                             bool keepExisting) {
    engine::ui::Dropdown* list = dropdown.Get();
    if (!list || !picture) return;
    std::vector<engine::ui::DropdownOption> options = list->Options();
    for (engine::ui::DropdownOption& option : options) {
        if (option.text != name) continue;
        if (keepExisting && option.image) return;
        option.image = std::move(picture);
        list->SetOptions(std::move(options));
        return;
    }
}

void FavoriteTeamDropdownManager::FinishWhenComplete() {
    if (settingUp_ || finished_) return;
    if (loadedCompetitors < static_cast<int>(competitors.size())) return;
    // Set before the callback so that a nested call cannot run onFinish again.
    finished_ = true;
    engine::ui::Dropdown* list = dropdown.Get();
    if (list && onFinish) onFinish(*list);
}

void FavoriteTeamDropdownManager::GiveUpWaiting() {
    if (finished_) return;
    int late = 0;
    // With 5 teams of which 3 have arrived, two entries are handled here and the counter goes from
    // 3 to 5, so the call below finishes the list.
    for (std::size_t i = 0; i < competitors.size(); ++i) {
        if (arrived_[i]) continue;
        ++late;
        SetPicture(competitors[i] ? competitors[i]->Name.value_or("") : std::string(),
                   placeholderPicture, true);
        arrived_[i] = true;
        ++loadedCompetitors;
    }
    engine::Log::Warning("{} team pictures did not arrive in time; placeholders stand in", late);
    FinishWhenComplete();
}

}  // namespace Vornak
