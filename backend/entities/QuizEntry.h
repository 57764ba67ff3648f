#pragma once
// Live quizzes: the feed entry, the state that decides the screen, questions,
// answers, runs, pages and coins.
#include "backend/entities/Entry.h"

namespace Vornak::Entities {

struct Sponsor {
    Text Url;  // the sponsor's picture
    Text Name;
};
VORNAK_JSON(Sponsor, void, Url, Name);

struct QuizQuestionLevel : MongoDB::Shared {
    Text NameKey;  // no prefix rule
    int Points = 0;
    Text UIBackgroundColor;  // an HTML colour text
};
VORNAK_JSON(QuizQuestionLevel, MongoDB::Shared, NameKey, Points, UIBackgroundColor);

struct PreviousQuestions {
    int Index = 0;  // counted from 1
    Text _id;
};
VORNAK_JSON(PreviousQuestions, void, Index, _id);

// One answer of the user, sent on each tap.
struct QuizQuestionAnswer {
    Text QuestionId;
    Text TargetIdentifier;
    bool IsCorrect = false;  // the back end's verdict; the app sends false
    int Points = 0;
};
VORNAK_JSON(QuizQuestionAnswer, void, QuestionId, TargetIdentifier, IsCorrect, Points);

}  // namespace Vornak::Entities

namespace Vornak::Entities::Questions {

struct QuizQuestion : Abstraction::Question {
    QuizQuestion() { QuestionType = ::QuestionType::Quiz; }
    Ptr<QuizQuestionLevel> Level;
    Ptr<Abstraction::Target> CorrectTarget;
    Map<int> Odds;  // target identifier -> votes, in the reply's order
    int Index = 0;  // counted from 1
};
VORNAK_JSON(QuizQuestion, Abstraction::Question, Level, CorrectTarget, Odds, Index);

}  // namespace Vornak::Entities::Questions

namespace Vornak::Entities::Quiz {

struct DataStartScreen {
    Ptr<Entities::Sponsor> Sponsor;
    Ptr<QuizQuestionLevel> Level;  // the next question's level
    int QuestionIndex = 0;         // counted from 1
    List<Ptr<Entities::PreviousQuestions>> PreviousQuestions;
};
VORNAK_JSON(DataStartScreen, void, Sponsor, Level, QuestionIndex, PreviousQuestions);

// An older record of the crowd screen that nothing uses.
struct DataOddsScreen {
    Map<int> Odds;
    Ptr<Abstraction::Target> CorrectTarget;
};
VORNAK_JSON(DataOddsScreen, void, Odds, CorrectTarget);

}  // namespace Vornak::Entities::Quiz

namespace Vornak::Entities {

// The reply of the quiz-state request: which screen to show, with its data.
struct QuizState {
    QuizStateType StateType = QuizStateType::ConsentScreen;
    DateTime ServerDate;
    DateTime EndDate;
    Ptr<Questions::QuizQuestion> DataOddsScreen;  // its object carries QuestionType 3
    Ptr<Quiz::DataStartScreen> DataStartScreen;
    Ptr<Abstraction::Question> DataQuestionScreen;
};
VORNAK_JSON(QuizState, void, StateType, ServerDate, EndDate, DataOddsScreen, DataStartScreen,
            DataQuestionScreen);

}  // namespace Vornak::Entities

namespace Vornak::Entities::Entries {

struct QuizEntry : Abstraction::Entry {
    QuizEntry() { EntryType = Enums::EntryType::Quiz; }
    PrefixedKey<Constants::QuizNamePrefix> NameKey = Text("");
    Text ImageIconUrl;
    Text TermsUrl;
    PrefixedKey<Constants::TermsUrlPrefix> TermsKey = Text("");
    Text IntroVideoUrl;
    Ptr<Entities::Sponsor> Sponsor;
    List<Ptr<Entities::Questions::QuizQuestion>> Questions;
    List<Ptr<QuizState>> States;
    int QuestionsMaxPoints = 0;
    int QuestionsCount = 0;
    PrefixedKey<Constants::QuizPrizeNamePrefix> PrizeTextDescriptionKey = Text("");
    int Prize = 0;
    Text ImageEntry;
    Text ImageConsentSponsoredBy;
    Text ImageTerms;
    // These two store "" when given null.
    PrefixedKey<Constants::ImageDefaultVideoKey, NullKey::AsEmpty> ImageDefaultVideoKey = Text("");
    PrefixedKey<Constants::ImageBannerKey, NullKey::AsEmpty> ImageBannerKey = Text("");
    Text ImageLogoRanking;
    DateTime EndDate;
};
VORNAK_JSON(QuizEntry, Abstraction::Entry, NameKey, ImageIconUrl, TermsUrl, TermsKey, IntroVideoUrl,
            Sponsor, Questions, States, QuestionsMaxPoints, QuestionsCount, PrizeTextDescriptionKey,
            Prize, ImageEntry, ImageConsentSponsoredBy, ImageTerms, ImageDefaultVideoKey,
            ImageBannerKey, ImageLogoRanking, EndDate);

}  // namespace Vornak::Entities::Entries

namespace Vornak::Entities {

// One player's run of one quiz.
struct DashboardQuiz : MongoDB::Shared {
    Text DashboardId;
    Text QuizId;
    int Coins = 0;
    List<Ptr<QuizQuestionAnswer>> Answers;
    int TotalPoints = 0;
    Text PlayerName;
    Ptr<Entries::QuizEntry> Quiz;  // its object carries EntryType 6
    int Position = 0;
};
VORNAK_JSON(DashboardQuiz, MongoDB::Shared, DashboardId, QuizId, Coins, Answers, TotalPoints,
            PlayerName, Quiz, Position);

}  // namespace Vornak::Entities

namespace Vornak::Entities::Quiz {

struct QuizHistoryResponse {
    int NextSkip = 0;
    List<Ptr<DashboardQuiz>> DashboardQuizes;
};
VORNAK_JSON(QuizHistoryResponse, void, NextSkip, DashboardQuizes);

struct ResponseQuizRankingData {
    int NextSkip = 0;
    List<Ptr<DashboardQuiz>> DashboardQuizes;  // one page, best first
    Ptr<DashboardQuiz> RequesterDashboardQuiz;
};
VORNAK_JSON(ResponseQuizRankingData, void, NextSkip, DashboardQuizes, RequesterDashboardQuiz);

struct QuizCoins {
    int Coins = 0;
};
VORNAK_JSON(QuizCoins, void, Coins);

}  // namespace Vornak::Entities::Quiz
