#pragma once
// The push-notification history and the push consent settings.
#include "backend/entities/NotificationNormal.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class NotificationApiGateway : public ApiGateway {
public:
    // GET "/api/push-notification/list".
    static engine::Routine GetNotificationList(
        Action<Json::List<Json::Ptr<Entities::NotificationNormal>>> pushNotifications,
        ErrorAction error);
    // GET "/api/push-notification/consents".
    static engine::Routine GetNotificationConsents(
        Action<Json::Ptr<Entities::PushNotificationConsent>> pushNotificationConsents,
        ErrorAction error);
    // POST "/api/push-notification/consents" with the consents; text.
    static engine::Routine UpdateNotificationConsent(
        Entities::PushNotificationConsent pushNotificationConsents, TextAction success,
        ErrorAction error);
};

}  // namespace Vornak::Gateway
