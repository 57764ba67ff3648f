/*
 * Fixes the numbers that stand for kinds, states and choices in the records. The family
 * discriminators also key the case tables that pair a number with a class, so renumbering a value
 * changes both the data and the class chosen. Enumerators may be reordered as long as their
 * numbers stay. The underlying type is int, so a variable can hold a number that has no
 * enumerator, and a switch needs a path for it.
 */
#pragma once
// The enumerations of the records. All travel as their integer value.

// The kind of a question; it stands outside the records' namespaces.
enum class QuestionType : int { MultipleChoice = 0, SimpleSide = 1, SingleOption = 2, Quiz = 3 };

namespace Vornak::Entities::Enums {

// Family discriminators.
enum class EntryType : int {
    Event = 0,
    Highlight = 1,
    Prize = 2,
    Question = 3,
    Shake = 4,
    Envelope = 5,
    Quiz = 6,
    ShakeEnvelope = 7,
    Campaign = 8,
};
// Shares its numbers with GoalType where the names match, so Podium is 4 in both.
enum class AnswerType : int {
    SimpleWinner = 0,
    IntegerWinner = 1,
    Option = 2,
    MultipleChoiceQuestionAnswer = 3,
    Podium = 4
};
// Skips 3, which AnswerType gives to MultipleChoiceQuestionAnswer; closing the gap would break the
// match between the two.
enum class GoalType : int { SimpleWinner = 0, IntegerWinner = 1, Option = 2, Podium = 4 };
enum class ContentType : int { Content = 0, League = 1 };
enum class LoginType : int { Guest = 0, Facebook = 1, Vornak = 2 };
// Not interchangeable with EntryType despite the shared names: Shake is 3 here and 4 there, Prize
// 4 against 2, and Quiz 5 against 6. Map by name, never by casting the number.
enum class NotificationType : int {
    Envelope = 0,
    Result = 1,
    News = 2,
    Shake = 3,
    Prize = 4,
    Quiz = 5
};
enum class ProductType : int { Energy = 0, Envelope = 1, Gem = 2, Theme = 3 };
enum class TargetType : int {
    Text = 0,
    Product = 1,
    Brand = 2,
    Competitor = 3,
    Video = 4,
    Music = 5,
    Tournament = 6
};

// Player and session.
enum class GenderType : int { Empty = 0, Male = 1, Female = 2, Other = 3 };
enum class OlderThan18 : int { Empty = 0, From13To17 = 1, MoreOr18 = 2 };
enum class LoginStatusType : int { MustRegister = 0, Disconnected = 1, Success = 2 };

// Shakes.
enum class ShakeType : int { Sponsored = 0, Event = 1, Question = 2, Time = 3, Lightning = 4 };
enum class ShakeTimeStatus : int { Start = 0, Continuation = 1, End = 2 };
// End is 3 here but 2 in ShakeTimeStatus, so the two need an explicit mapping.
enum class ShakeTimeResponseStatus : int { Expired = 0, Continue = 1, Winner = 2, End = 3 };

// Leagues, tournaments and search.
enum class ContentStatus : int { Enabled = 0, Disabled = 1 };
enum class CompetitorLeagueStatus : int { Waiting = 0, Approved = 1, Rejected = 2 };
enum class SupportStatus : int { Neutral = 0, InFavor = 1, Against = 2 };
enum class InterestLevel : int { Empty = 0, ALittle = 1, MoreOrLess = 2, ALot = 3 };
// Starts at 1, so a zero-initialised value matches no enumerator.
enum class SearchType : int { Team = 1, Tournament = 2, Code = 3, League = 4 };

// Rewards and notifications.
enum class EnvelopeType : int { Positive = 0, Negative = 1, Meme = 2, Sticker = 3 };
enum class PushNotificationActionType : int { LoadNotification = 0, QuizSuggestion = 1 };

// Error log.
enum class UserInfoType : int { DashboardId = 0, Cellphone = 1, UserId = 2, DeviceModel = 3 };

}  // namespace Vornak::Entities::Enums

namespace Vornak::Entities {

// Zero is unassigned here too; a default value has to be chosen explicitly.
enum class RewardType : int { Coupon = 1, Sticker = 2 };
// Zero means ConsentScreen, not DefaultScreen, which is 6.
enum class QuizStateType : int {
    ConsentScreen = 0,
    WaitingToStartScreen = 1,
    StartScreen = 2,
    QuestionScreen = 3,
    OddsScreen = 4,
    RankingScreen = 5,
    DefaultScreen = 6,
};

}  // namespace Vornak::Entities
