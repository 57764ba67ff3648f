/*
 * Supplies the JSON definitions for the notification and shake records, and the converter that
 * turns a NotificationType number into a concrete notification. The notification types also reach
 * this unit through the single include, so ShakePackage.h has to keep bringing them in.
 */
#include "backend/entities/ShakePackage.h"

namespace Vornak::Entities {

VORNAK_JSON_DEFINE(ShakeTimeRanking)
VORNAK_JSON_DEFINE(ShakeTimePlayer)

}  // namespace Vornak::Entities

namespace Vornak::Entities::Abstraction {

VORNAK_JSON_DEFINE(Notification)

const Json::Converter<Notification>& JsonFamily(Json::Tag<Notification>) {
    using namespace Notifications;
    using Enums::NotificationType;
    // Each row ties a number to a C++ type and a type name in the .NET form "full name, assembly".
    // The names are literals, so renaming a C++ struct leaves them as they are. Quiz has no row.
    static const Json::FamilyCase<Notification> cases[] = {
        Json::Case<Notification, EnvelopeNotification>(
            int(NotificationType::Envelope),
            "Vornak.Entities.Notifications.EnvelopeNotification, Vornak"),
        Json::Case<Notification, ResultNotification>(
            int(NotificationType::Result),
            "Vornak.Entities.Notifications.ResultNotification, Vornak"),
        Json::Case<Notification, NewsNotification>(
            int(NotificationType::News), "Vornak.Entities.Notifications.NewsNotification, Vornak"),
        Json::Case<Notification, ShakeNotification>(
            int(NotificationType::Shake),
            "Vornak.Entities.Notifications.ShakeNotification, Vornak"),
        Json::Case<Notification, PrizeNotification>(
            int(NotificationType::Prize),
            "Vornak.Entities.Notifications.PrizeNotification, Vornak"),
    };
    // Both statics are set up on the first call, the table before the converter that is built from
    // it; later calls return the same converter.
    static const Json::Converter<Notification> converter{
        "NotificationType", false, "NotificationType not supported", cases, std::size(cases)};
    return converter;
}

}  // namespace Vornak::Entities::Abstraction

namespace Vornak::Entities::Notifications {

VORNAK_JSON_DEFINE(EnvelopeNotification)
VORNAK_JSON_DEFINE(ResultNotification)
VORNAK_JSON_DEFINE(NewsNotification)
VORNAK_JSON_DEFINE(ShakeNotification)
VORNAK_JSON_DEFINE(PrizeNotification)

}  // namespace Vornak::Entities::Notifications

namespace Vornak::Entities::Packages {

VORNAK_JSON_DEFINE(ShakeQuestionAnswers)
VORNAK_JSON_DEFINE(ShakePackage)
VORNAK_JSON_DEFINE(ShakeResponsePackage)

}  // namespace Vornak::Entities::Packages
