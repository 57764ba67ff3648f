#pragma once
// "/auth/setupName": a new guest chooses a name and a favourite team and saves
// them (a named guest), or enters as an unnamed guest; either way the screen
// then enters "/home" itself. It keeps the shell's SetupRouteParameters but
// does not call their OnEndSetup. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounts/FavoriteTeamDropdownManager.h"
#include "backend/entities/Competitor.h"
#include "backend/support/CoroutineManager.h"
#include "backend/support/Singleton.h"
#include "engine/Ref.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Color.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/core/IRouteable.h"
#include "shell/core/RouteParameters.h"

namespace Vornak {

class SetupNameRoute : public Singleton<SetupNameRoute>, public IRouteable {
public:
    using CompetitorPtr = std::shared_ptr<Entities::Competitor>;

    engine::Ref<engine::ui::Group> setupNameCanvasGroup;
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::ui::InputField> nameField;
    engine::Ref<engine::ui::Text> favouriteTeamText;
    engine::Ref<engine::ui::Dropdown> favouriteTeamDropdown;
    engine::Ref<engine::ui::Text> saveText;
    engine::Ref<engine::ui::Text> loginText;
    engine::Ref<engine::ui::Text> guestText;
    // The team picture.
    engine::Ref<engine::ui::Image> imageToBeReplacedByFavComp;
    // The save label's colours: saving is possible, or not yet.
    engine::ui::Color activeButtonColor = engine::ui::Color::White();
    engine::ui::Color disabledButtonColor = engine::ui::Color::White().WithAlpha(0.4f);
    std::shared_ptr<SetupRouteParameters> parameters;
    std::vector<CompetitorPtr> selectableForFavouriteCompetitors;
    CompetitorPtr favouriteCompetitor;
    int loadedCompetitors = 0;
    // Stands in for a team picture that failed or is late, and for no team.
    std::shared_ptr<engine::Sprite> placeholderTeamPicture;

    static constexpr double kFade = 0.5;
    static constexpr double kFlipLeg = 0.1;
    static constexpr const char* kPushIdKey = "OneSignalAppId";

    bool IsEntryValid() override { return true; }
    void OnLeaving() override;
    void Leave(std::function<void()> onLeave) override;
    void OnEntering() override {}
    void Enter(RouteArgs obj) override;
    void OnEnter() override {}

    void OnNameChange();
    void OnFavouriteTeamSelect();
    void OnSave();
    void OnGuestEntry();
    void IsGoingToLogin(bool going) { isGoingToLogin = going; }

    // A name and a team are chosen, so saving sends.
    bool CanSave() const;
    // The team list is filled and can be chosen from.
    bool TeamListReady() const { return teamListReady_; }

protected:
    void OnStarted() override;
    void RequiredReferences(engine::ReferenceCheck& c) const override;

private:
    CoroutineManager& Host();
    void RequestCompetitors();
    void FillTeams(std::vector<CompetitorPtr> competitors);
    void OnTeamListFinished(engine::ui::Dropdown& dropdown);
    void FlipTeamPicture();
    void SetSaveColor();
    std::string Name() const;

    engine::Ref<CoroutineManager> coroutine_;
    bool isGoingToLogin = false;
    std::unique_ptr<FavoriteTeamDropdownManager> teamList_;
    bool teamListReady_ = false;
};

}  // namespace Vornak
