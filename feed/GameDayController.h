#pragma once
// The favourite competitor's day, worked out from every newer dashboard: on a
// game day a border pulses in the competitor's colour and the guide says so
// once; in every state the guide's characters wear that state's outfit.
// Main thread only.
#include <memory>
#include <optional>

#include "backend/entities/Dashboard.h"
#include "backend/json/DateTime.h"
#include "backend/support/Singleton.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Color.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"

namespace Vornak {

// Also the index of the sprite a guide character wears in that state.
enum class GameDayState { NormalDay = 0, GameDay = 1, Victory = 2, Defeat = 3 };

// Found only in a scene that has the home.
class GameDayController : public Singleton<GameDayController, WhenMissing::SceneOnly> {
public:
    using DashboardPtr = std::shared_ptr<Entities::Dashboard>;
    using FavoritePtr = std::shared_ptr<Entities::Datas::FavoriteCompetitorLastResult>;

    static constexpr double kPulseLeg = 1, kFadeOut = 0.3;
    static constexpr float kPulseHigh = 0.3f, kPulseLow = 0.1f;
    static constexpr float kMinBrightness = 0.45f;
    static constexpr std::int64_t kGameDayWindowTicks =
        12LL * 3600 * Json::DateTime::kTicksPerSecond;
    static constexpr const char* kPulseRoutine = "GameDayPulse";

    // ---- set in the scene
    engine::Ref<engine::ui::Group> gameDayCanvasGroup;
    engine::Ref<engine::ui::Image> gameDayBorder;

    // ---- state
    bool doFadeLoop = false;
    bool wasMessageSent = false;

    // Called by the feed for every newer dashboard of the dashboard loop.
    void GameDayUpdate(const DashboardPtr& dashboard, const FavoritePtr& favoriteLastResult);
    void SwitchGameDayState(GameDayState gameDayState, const DashboardPtr& dashboard);

    // The state for that dashboard at `now`; none without a favourite competitor.
    static std::optional<GameDayState> StateFor(const Entities::Dashboard& dashboard,
                                                const FavoritePtr& favoriteLastResult,
                                                Json::DateTime now);
    // A colour darker than the least brightness is raised to it, hue and
    // saturation kept, opaque.
    static engine::ui::Color ClampBrightness(engine::ui::Color color);

    // The state applied last; none before the first evaluation.
    std::optional<GameDayState> CurrentState() const { return state_; }
    bool IsPulsing() const;

private:
    void ApplyBorderColour();
    engine::Routine Pulse();

    std::optional<GameDayState> state_;
    engine::RoutineHandle pulse_;
    // The border's colour as the scene made it, for a favourite colour that
    // does not read.
    struct TemplateLook {
        std::shared_ptr<engine::ui::Material> material;
        engine::ui::Color color;
    };
    std::optional<TemplateLook> templateLook_;
};

}  // namespace Vornak
