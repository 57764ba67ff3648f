#pragma once
// The push-notification history and the player's push choices.
#include "backend/entities/Translation.h"

namespace Vornak::Entities {

// One push notification of the history.
struct NotificationNormal {
    Text Type;
    Ptr<Translation<Text>> Header;
    Ptr<Translation<Text>> Body;
};
VORNAK_JSON(NotificationNormal, void, Type, Header, Body);

// Sent and received as is.
struct PushNotificationConsent {
    Text EventResult;   // "all", "only-favorite-competitor" or "none"
    Text EnvelopeSent;  // "all", "only-when-inactive" or "none"
};
VORNAK_JSON(PushNotificationConsent, void, EventResult, EnvelopeSent);

}  // namespace Vornak::Entities
