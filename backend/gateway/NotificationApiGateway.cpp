/*
 * Loads the push notifications and reads or updates the user's consents for them. Both consent
 * calls use the same path and the same entity, and the HTTP method tells them apart.
 */
#include "backend/gateway/NotificationApiGateway.h"

namespace Vornak::Gateway {

engine::Routine NotificationApiGateway::GetNotificationList(
    Action<Json::List<Json::Ptr<Entities::NotificationNormal>>> pushNotifications,
    ErrorAction error) {
    return Get<Json::List<Json::Ptr<Entities::NotificationNormal>>>(
        "/api/push-notification/list", std::move(pushNotifications), std::move(error));
}

engine::Routine NotificationApiGateway::GetNotificationConsents(
    Action<Json::Ptr<Entities::PushNotificationConsent>> pushNotificationConsents,
    ErrorAction error) {
    return Get<Json::Ptr<Entities::PushNotificationConsent>>(
        "/api/push-notification/consents", std::move(pushNotificationConsents), std::move(error));
}

engine::Routine NotificationApiGateway::UpdateNotificationConsent(
    Entities::PushNotificationConsent pushNotificationConsents, TextAction success,
    ErrorAction error) {
    // The consent object is the whole body. The callback gets the reply as text, not an updated
    // consent object.
    return Post("/api/push-notification/consents", pushNotificationConsents, std::move(success),
                std::move(error));
}

}  // namespace Vornak::Gateway
