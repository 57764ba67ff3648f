#pragma once
// The ranking block of a shake notification's row: the shake's name, the best
// times in ranking order and, in a row of its own, the player's place and
// time in the player colours; its envelope control hands the notification on.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "backend/entities/Notification.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace Vornak {

class ShakeRankingParticipant : public engine::Component {
public:
    using ShakeNotificationPtr = std::shared_ptr<Entities::Notifications::ShakeNotification>;

    // ---- set in the template
    engine::Ref<engine::ui::Text> positionText, nameText, timeText;
    engine::Ref<engine::ui::Image> positionSlice, nameSlice, timeSlice;
    // The theme materials that mark the player's own row.
    std::shared_ptr<engine::ui::Material> playerPositionSliceColor, playerNameSliceColor,
        playerTimeSliceColor;

    // The player's row shows the session player's name and the notification's
    // player time; any other shows `shakeTimeRanking`.
    void SetupShakeRankingParticipant(
        const ShakeNotificationPtr& shakeNotification,
        const std::shared_ptr<Entities::ShakeTimeRanking>& shakeTimeRanking, bool isPlayer,
        int position);

    // "MM : SS : mmm" of the time's time of day: minutes keep counting past 59,
    // milliseconds always three digits, as the time shake's stopwatch shows them.
    static std::string FormatTime(const Json::DateTime& time);
};

class ShakeRankingSection : public engine::Component {
public:
    using NotificationPtr = std::shared_ptr<Entities::Abstraction::Notification>;
    using ShakeNotificationPtr = ShakeRankingParticipant::ShakeNotificationPtr;
    using Callback = std::function<void(NotificationPtr)>;

    static constexpr float kRowHeight = 80, kBaseHeight = 360;

    // Bound by the notification row.
    Callback OpenEnvelope;
    ShakeNotificationPtr thisShakeNotification;

    // ---- set in the template
    engine::Ref<engine::ui::Rect> thisRectTransform;
    engine::Ref<engine::ui::Text> shakeNameText;
    engine::Template shakeRankingParticipantPrefab;
    engine::Ref<engine::Node> shakeRankingParticipantsTransform;
    engine::Ref<engine::Node> shakeRankingPlayerTransform;

    void SetupShakeRankingSection(const ShakeNotificationPtr& shakeNotification);
    // The envelope control.
    void OpenShakeEnvelope();

private:
    void AddRow(engine::Node& parent, const ShakeNotificationPtr& notification,
                const std::shared_ptr<Entities::ShakeTimeRanking>& row, bool isPlayer,
                int position);
};

}  // namespace Vornak
