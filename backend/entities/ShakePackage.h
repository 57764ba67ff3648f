#pragma once
// What the shake screens send and receive.
#include "backend/entities/Notification.h"

namespace Vornak::Entities {

// One report of a time shake. Its dates are UTC: build them with the UTC kind.
struct ShakeTimePlayer {
    Text PlayerName;
    Text DashboardId;
    Text OneSignalAppId;
    DateTime CurrentDate;
    DateTime StartDate;
    DateTime EndDate;
    Enums::ShakeTimeStatus ShakeTimeStatus = Enums::ShakeTimeStatus::Start;
};
VORNAK_JSON(ShakeTimePlayer, void, PlayerName, DashboardId, OneSignalAppId, CurrentDate, StartDate,
            EndDate, ShakeTimeStatus);

}  // namespace Vornak::Entities

namespace Vornak::Entities::Packages {

// The vote of a vote shake.
struct ShakeQuestionAnswers {
    Text DashboardId;
    Text OneSignalAppId;
    List<Ptr<Abstraction::Answer>> Answers;
};
VORNAK_JSON(ShakeQuestionAnswers, void, DashboardId, OneSignalAppId, Answers);

// The body of every shake submission; only the member of the shake's kind is
// filled.
struct ShakePackage {
    Text ShakeId;
    Ptr<Packages::ShakeQuestionAnswers> ShakeQuestionAnswers;
    Ptr<Entities::ShakeTimePlayer> ShakeTimePlayer;
};
VORNAK_JSON(ShakePackage, void, ShakeId, ShakeQuestionAnswers, ShakeTimePlayer);

// The reply to a time-shake report.
struct ShakeResponsePackage {
    Ptr<Notifications::ShakeNotification>
        ShakeNotification;  // its object carries NotificationType 3
    Enums::ShakeTimeResponseStatus ShakeTimeResponseStatus =
        Enums::ShakeTimeResponseStatus::Expired;
};
VORNAK_JSON(ShakeResponsePackage, void, ShakeNotification, ShakeTimeResponseStatus);

}  // namespace Vornak::Entities::Packages
