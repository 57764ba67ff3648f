/*
 * Models the home feed as a polymorphic family: a common base holds what the entries share, and
 * each derived record sets its own EntryType when constructed. That number is what the family's
 * case table uses to tell the classes apart, so constructor and table have to agree. Each record
 * is followed by a JSON declaration that names its base and its own members. Entries refer to
 * competitors, questions, envelopes and even other entries through pointers, which may be null.
 */
#pragma once
// The items of the home feed: one family chosen by EntryType. QuizEntry is in
// QuizEntry.h.
#include <optional>

#include "backend/entities/Answer.h"
#include "backend/entities/Goal.h"
#include "backend/entities/Prize.h"
#include "backend/entities/Question.h"
#include "backend/entities/Tournament.h"
#include "backend/entities/Translation.h"

namespace Vornak::Entities::Abstraction {

// The virtual destructor lets a derived entry be destroyed through a pointer to this base, as
// happens in a list of mixed entries.
struct Entry {
    VORNAK_JSON_FAMILY_ROOT(Entry);
    virtual ~Entry() = default;
    // The member has the same name as its enum and hides it inside the family, so derived
    // constructors have to write Enums::EntryType to reach the values. The Event default is
    // replaced by each derived constructor.
    Enums::EntryType EntryType = Enums::EntryType::Event;
    DateTime Date;  // the entry's date (an event's start)
    Text _id;
    int LightningEnergy = 0;
    // Optional, so that an entry without a position differs from one at position 0.
    std::optional<int> CampaignPosition;
    Ptr<Entities::TranslationsBundle<Text>> TranslationsBundle;

protected:
    // Protected, so a bare Entry can't be created and a derived entry can't be sliced into one by
    // copying. Derived records still get their own copy operations through these.
    Entry() = default;
    Entry(const Entry&) = default;
    Entry& operator=(const Entry&) = default;
};
// A member left out of this list isn't part of the record's JSON, so a new field has to be added
// here as well as in the struct.
VORNAK_JSON(Entry, void, EntryType, Date, _id, LightningEnergy, CampaignPosition,
            TranslationsBundle);
VORNAK_JSON_FAMILY(Entry);

}  // namespace Vornak::Entities::Abstraction

namespace Vornak::Entities::Entries {

// A sports event.
struct EventEntry : Abstraction::Entry {
    // Runs after the base is initialised and fixes the discriminator, so an entry made in code
    // already carries the right number before any member is read.
    EventEntry() { EntryType = Enums::EntryType::Event; }
    // Reads back with its prefix: a raw "abc" gives "[EventEntry_Name]abc", and a null key gives
    // the prefix alone. Use Raw() to tell a null key from a present one.
    PrefixedKey<Constants::NameKeyPrefix> NameKey;
    // The type is qualified because the member takes the same name; unqualified, the name would
    // change meaning within the class.
    Ptr<Entities::Tournament> Tournament;
    DateTime EndDate;
    int EnergyCost = 0;
    bool IsHot = false;
    PrefixedKey<Constants::LocationKeyPrefix> LocationKey;
    Text LocationImageUrl;
    // The list may hold fewer than two elements or null ones, so check both before using a side.
    List<Ptr<Competitor>> Competitors;  // element 0 the left side, 1 the right
    int MaxTrophyReward = 0;
    int MaxCouponReward = 0;
    List<Ptr<Answers::PlayerAnswers>> PlayersAnswers;  // element 0 holds the current guess
    List<Ptr<Abstraction::Answer>> RealAnswers;
    List<Ptr<Entities::OddsV2>> OddsV2;
    List<Ptr<Abstraction::Goal>> Goals;
    List<Ptr<Answers::PlayerAnswers>> PlayersResultAnswers;
    // Has three states: true, false and no value. A new event starts at false, not at no value.
    std::optional<bool> AwaitingAnswerConfirmationFromServer = false;
};
VORNAK_JSON(EventEntry, Abstraction::Entry, NameKey, Tournament, EndDate, EnergyCost, IsHot,
            LocationKey, LocationImageUrl, Competitors, MaxTrophyReward, MaxCouponReward,
            PlayersAnswers, RealAnswers, OddsV2, Goals, PlayersResultAnswers,
            AwaitingAnswerConfirmationFromServer);

// A banner of the home carousel.
struct HighlightEntry : Abstraction::Entry {
    HighlightEntry() { EntryType = Enums::EntryType::Highlight; }
    // Unlike the NameKey of events, prizes and shakes, this is plain text, so it can be null and
    // is read without a call.
    Text NameKey;  // no prefix rule
    Text ImageUrl;
    Text LinkUrl;
    bool IsEnable = false;
    int Position = 0;
    DateTime EndDate;
};
VORNAK_JSON(HighlightEntry, Abstraction::Entry, NameKey, ImageUrl, LinkUrl, IsEnable, Position,
            EndDate);

// A prize draw.
struct PrizeEntry : Abstraction::Entry {
    PrizeEntry() { EntryType = Enums::EntryType::Prize; }
    PrefixedKey<Constants::PrizeNamePrefix> NameKey;
    int Cost = 0;
    int AdditionalPercentageCost = 0;
    // Positive envelopes form a list while the negative one is a single pointer, so the two need
    // different emptiness checks.
    List<Ptr<Envelope>> EnvelopePositive;
    Ptr<Envelope> EnvelopeNegative;
    Text ImageUrl;
    DateTime StartDate;
    DateTime EndDate;
    List<int> WinnersPosition;
    // Kept as raw JSON because the elements have no fixed kind; the number of elements is what
    // gives the participations.
    List<RawJson> DashboardIds;  // one element of any kind per participation
};
VORNAK_JSON(PrizeEntry, Abstraction::Entry, NameKey, Cost, AdditionalPercentageCost,
            EnvelopePositive, EnvelopeNegative, ImageUrl, StartDate, EndDate, WinnersPosition,
            DashboardIds);

// A stand-alone question.
struct QuestionEntry : Abstraction::Entry {
    QuestionEntry() { EntryType = Enums::EntryType::Question; }
    Text Name;
    Ptr<Abstraction::Question> Question;
    int Reward = 0;
    // OddsV2 needs no qualification here, since no member of this record bears that name;
    // EventEntry has one and must qualify it.
    List<Ptr<OddsV2>> QuestionEntryOdds;
    List<Ptr<Answers::PlayerAnswers>> PlayersAnswers;
};
VORNAK_JSON(QuestionEntry, Abstraction::Entry, Name, Question, Reward, QuestionEntryOdds,
            PlayersAnswers);

// An envelope offered in the feed.
struct EnvelopeEntry : Abstraction::Entry {
    // Adds no members, so the discriminator is all that sets it apart from the base. It isn't the
    // envelope of a shake, which has its own class and number.
    EnvelopeEntry() { EntryType = Enums::EntryType::Envelope; }
};
VORNAK_JSON(EnvelopeEntry, Abstraction::Entry);

// The envelope a shake grants.
struct ShakeEnvelopeEntry : Abstraction::Entry {
    ShakeEnvelopeEntry() { EntryType = Enums::EntryType::ShakeEnvelope; }
    Ptr<Entities::Envelope> Envelope;
};
VORNAK_JSON(ShakeEnvelopeEntry, Abstraction::Entry, Envelope);

// Stands outside the Entry family: it has no discriminator and no base, and is reached through
// ShakeEntry's TimeRanking.
struct TimeRankingItem {
    Text PlayerName;
    Text DashboardId;
    int Time = 0;
};
VORNAK_JSON(TimeRankingItem, void, PlayerName, DashboardId, Time);

// One option's tally, matched to its option by identifier and not by position in the list.
struct VoteShakeRankingItem {
    Text TargetIdentifier;  // an option's identifier
    int Count = 0;
};
VORNAK_JSON(VoteShakeRankingItem, void, TargetIdentifier, Count);

// A shake contest.
struct ShakeEntry : Abstraction::Entry {
    ShakeEntry() { EntryType = Enums::EntryType::Shake; }
    PrefixedKey<Constants::ShakeNamePrefix> NameKey;
    List<Text> EnvelopeGroup;
    Ptr<Envelope> EnvelopeNegative;
    Text ImageSponsoredUrl;
    Text ImageTeam1Url;
    Text ImageTeam2Url;
    Text Image1url;
    Text ImageBackground;
    DateTime DisplayDate;
    DateTime EndDate;
    // The only optional date of this record: a shake without a closing date holds no value, while
    // DisplayDate and EndDate hold a DateTime in any case.
    std::optional<DateTime> CloseDate;
    List<Text> DashboardIds;  // dashboards that already did this shake
    Enums::ShakeType ShakeType = Enums::ShakeType::Sponsored;
    // Points to the abstract question type, so the concrete kind is known only at run time. It may
    // be null.
    Ptr<Abstraction::Question> Question;
    List<Ptr<Entities::Answers::MultipleChoiceQuestionAnswer>> Answers;
    // Typed as the concrete class, not as Entry, so its Envelope is reachable without a cast.
    Ptr<ShakeEnvelopeEntry> EmbeddedEnvelope;  // its object carries EntryType 7
    List<Ptr<TimeRankingItem>> TimeRanking;
    List<Ptr<VoteShakeRankingItem>> VoteShakeRanking;
};
VORNAK_JSON(ShakeEntry, Abstraction::Entry, NameKey, EnvelopeGroup, EnvelopeNegative,
            ImageSponsoredUrl, ImageTeam1Url, ImageTeam2Url, Image1url, ImageBackground,
            DisplayDate, EndDate, CloseDate, DashboardIds, ShakeType, Question, Answers,
            EmbeddedEnvelope, TimeRanking, VoteShakeRanking);

// A sponsored campaign grouping other entries.
struct CampaignEntry : Abstraction::Entry {
    CampaignEntry() { EntryType = Enums::EntryType::Campaign; }
    Text Name;
    Text SponsorIconUrl;
    Text DescriptionImageUrl;
    Text TermsAndConditionsUrl;
    Text ConsentText;
    Text ConsentImage;
    // Holds the same family as the feed itself, so a campaign may contain any kind of entry, even
    // another campaign. Code that walks entries has to descend into this list to reach them, and a
    // campaign must not contain itself.
    List<Ptr<Abstraction::Entry>> Entries;
    DateTime EndDate;
};
VORNAK_JSON(CampaignEntry, Abstraction::Entry, Name, SponsorIconUrl, DescriptionImageUrl,
            TermsAndConditionsUrl, ConsentText, ConsentImage, Entries, EndDate);

}  // namespace Vornak::Entities::Entries
