#pragma once
// Answers (a guess, a reported or a real result), the answer sets sent to the
// back end and the crowd's count rows.
#include "backend/entities/Enums.h"
#include "backend/entities/Shared.h"

namespace Vornak::Entities::Abstraction {

// The base of the answer family, chosen by AnswerType.
struct Answer : MongoDB::Shared {
    VORNAK_JSON_FAMILY_ROOT(Answer);
    virtual ~Answer() = default;
    // _id: the id of the goal this answer answers.
    Enums::AnswerType AnswerType = Enums::AnswerType::SimpleWinner;

protected:
    Answer() = default;
    Answer(const Answer&) = default;
    Answer& operator=(const Answer&) = default;
};
VORNAK_JSON(Answer, MongoDB::Shared, AnswerType);
VORNAK_JSON_FAMILY(Answer);

}  // namespace Vornak::Entities::Abstraction

namespace Vornak::Entities::Answers {

inline constexpr const char* DrawWinnerId = "__draw__no_winner__";

struct SimpleWinnerAnswer : Abstraction::Answer {
    SimpleWinnerAnswer() { AnswerType = Enums::AnswerType::SimpleWinner; }
    Text WinnerId;  // a competitor's id, or DrawWinnerId for a draw
};
VORNAK_JSON(SimpleWinnerAnswer, Abstraction::Answer, WinnerId);

struct IntegerWinnerAnswer : Abstraction::Answer {
    IntegerWinnerAnswer() { AnswerType = Enums::AnswerType::IntegerWinner; }
    Text LeftContenderId;
    int LeftContenderScore = 0;
    Text RightContenderId;
    int RightContenderScore = 0;
    Text WinnerId;
};
VORNAK_JSON(IntegerWinnerAnswer, Abstraction::Answer, LeftContenderId, LeftContenderScore,
            RightContenderId, RightContenderScore, WinnerId);

struct OptionAnswer : Abstraction::Answer {
    OptionAnswer() { AnswerType = Enums::AnswerType::Option; }
    Text ValueKey;  // the raw key of the chosen option value
};
VORNAK_JSON(OptionAnswer, Abstraction::Answer, ValueKey);

struct MultipleChoiceQuestionAnswer : Abstraction::Answer {
    MultipleChoiceQuestionAnswer() { AnswerType = Enums::AnswerType::MultipleChoiceQuestionAnswer; }
    Text QuestionId;
    Text TargetIdentifier;
};
VORNAK_JSON(MultipleChoiceQuestionAnswer, Abstraction::Answer, QuestionId, TargetIdentifier);

struct PodiumAnswer : Abstraction::Answer {
    PodiumAnswer() { AnswerType = Enums::AnswerType::Podium; }
    List<Text> WinnersIds;  // first place first
};
VORNAK_JSON(PodiumAnswer, Abstraction::Answer, WinnersIds);

// One player's answers to one event or question.
struct PlayerAnswers {
    Text DashboardId;
    Text EventId;
    List<Ptr<Abstraction::Answer>> Answers;
    Text OneSignalAppId;
    int Precision = 0;
    int Position = 0;
    Text PlayerName;
};
VORNAK_JSON(PlayerAnswers, void, DashboardId, EventId, Answers, OneSignalAppId, Precision, Position,
            PlayerName);

}  // namespace Vornak::Entities::Answers

namespace Vornak::Entities {

// One vote-count row.
struct OddsV2 {
    Text CompetitorId;
    int Count = 0;
    Enums::TargetType TargetType = Enums::TargetType::Text;
    Text TargetId;
};
VORNAK_JSON(OddsV2, void, CompetitorId, Count, TargetType, TargetId);

// An older count row that nothing uses.
struct Odds {
    Text CompetitorId;
    List<Text> PlayerIds;
};
VORNAK_JSON(Odds, void, CompetitorId, PlayerIds);

}  // namespace Vornak::Entities

namespace Vornak::Entities::Answers {

// The reply of answering a question; both lists null when the request failed.
struct QuestionAnswer {
    List<Ptr<OddsV2>> odds;
    List<Ptr<PlayerAnswers>> playerAnswers;
};
VORNAK_JSON(QuestionAnswer, void, odds, playerAnswers);

}  // namespace Vornak::Entities::Answers
