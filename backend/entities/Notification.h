/*
 * Declares the notification records, which share a base with the read state and differ in their
 * payload. The NotificationType number decides which concrete type a JSON object becomes, through
 * the table behind JsonFamily, and each constructor sets the number of its own type. The
 * constructors and that table must therefore agree.
 */
#pragma once
// The notification centre's items: one family chosen by NotificationType
// (Quiz has no record).
#include "backend/entities/Entry.h"
#include "backend/entities/League.h"

namespace Vornak::Entities {

// A ranking row inside a ShakeNotification.
struct ShakeTimeRanking {
    Text PlayerName;
    DateTime Time;
};
VORNAK_JSON(ShakeTimeRanking, void, PlayerName, Time);

}  // namespace Vornak::Entities

namespace Vornak::Entities::Abstraction {

// Common part of the family. It cannot be created on its own, since its constructors are
// protected.
struct Notification : MongoDB::Shared {
    VORNAK_JSON_FAMILY_ROOT(Notification);
    // Virtual so that an item deleted through a Notification pointer also releases its derived
    // members.
    virtual ~Notification() = default;
    // Starts as Envelope, so a new derived type that does not set it would pass for an envelope.
    Enums::NotificationType NotificationType = Enums::NotificationType::Envelope;
    DateTime SendDate;  // the minimum until read
    bool IsRead = false;
    Text IdDashboard;

protected:
    Notification() = default;
    // Copying is protected to keep callers from slicing a derived item down to the base; the
    // derived types can still be copied.
    Notification(const Notification&) = default;
    Notification& operator=(const Notification&) = default;
};
VORNAK_JSON(Notification, MongoDB::Shared, NotificationType, SendDate, IsRead, IdDashboard);
VORNAK_JSON_FAMILY(Notification);

}  // namespace Vornak::Entities::Abstraction

namespace Vornak::Entities::Notifications {

struct EnvelopeNotification : Abstraction::Notification {
    EnvelopeNotification() { NotificationType = Enums::NotificationType::Envelope; }
    // The type is written with its namespace because the member has the same name and hides it
    // inside the struct.
    Ptr<Entities::Envelope> Envelope;
};
VORNAK_JSON(EnvelopeNotification, Abstraction::Notification, Envelope);

struct ResultNotification : Abstraction::Notification {
    ResultNotification() { NotificationType = Enums::NotificationType::Result; }
    Ptr<Entries::EventEntry> Event;  // its object carries EntryType 0
    // One element per league, each with its own list of the participants' answers.
    List<Ptr<ParticipantsLeagueResult>> ParticipantsLeagueResults;
};
VORNAK_JSON(ResultNotification, Abstraction::Notification, Event, ParticipantsLeagueResults);

struct NewsNotification : Abstraction::Notification {
    NewsNotification() { NotificationType = Enums::NotificationType::News; }
    Text Title;
    Text Header;
    Text Body;
};
VORNAK_JSON(NewsNotification, Abstraction::Notification, Title, Header, Body);

struct ShakeNotification : Abstraction::Notification {
    ShakeNotification() { NotificationType = Enums::NotificationType::Shake; }
    PrefixedKey<Constants::ShakeNamePrefix> NameKey;
    List<Ptr<Entities::ShakeTimeRanking>> ShakeTimeRanking;
    // The player's own position and time are stored beside the ranking, so they do not depend on
    // the player having a row in it.
    int ShakeTimeRankingPlayerPosition = 0;
    DateTime ShakeTimeRankingPlayerTime;
};
VORNAK_JSON(ShakeNotification, Abstraction::Notification, NameKey, ShakeTimeRanking,
            ShakeTimeRankingPlayerPosition, ShakeTimeRankingPlayerTime);

struct PrizeNotification : Abstraction::Notification {
    PrizeNotification() { NotificationType = Enums::NotificationType::Prize; }
    PrefixedKey<Constants::PrizeNamePrefix> NameKey;
    Ptr<Entities::Envelope> Envelope;
};
VORNAK_JSON(PrizeNotification, Abstraction::Notification, NameKey, Envelope);

}  // namespace Vornak::Entities::Notifications
