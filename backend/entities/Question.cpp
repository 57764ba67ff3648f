/*
 * Tells the JSON layer which concrete record stands for each kind of question, target and goal.
 * Each JsonFamily overload builds one converter from a table that pairs a discriminator number and
 * a type-name text with a record type, and returns a reference to it. The JSON definitions of the
 * family bases and their records sit here too, as does the key lookup for an option goal's values.
 */
#include "backend/entities/Goal.h"
#include "backend/entities/QuizEntry.h"

namespace Vornak::Entities::Abstraction {

VORNAK_JSON_DEFINE(Question)
VORNAK_JSON_DEFINE(Target)
VORNAK_JSON_DEFINE(Goal)

const Json::Converter<Question>& JsonFamily(Json::Tag<Question>) {
    using namespace Questions;
    // Each number equals what the record's own constructor stores in QuestionType, so a newly
    // built object already carries the discriminator of its row.
    static const Json::FamilyCase<Question> cases[] = {
        Json::Case<Question, MultipleChoiceQuestion>(
            int(::QuestionType::MultipleChoice),
            "Vornak.Entities.Questions.MultipleChoiceQuestion, Vornak"),
        Json::Case<Question, QuizQuestion>(int(::QuestionType::Quiz),
                                           "Vornak.Entities.Questions.QuizQuestion, Vornak"),
    };
    // Built once, on the first call. C++ makes that initialisation thread-safe, which matters
    // because the gateway may read large replies on a worker thread.
    static const Json::Converter<Question> converter{
        "QuestionType", false, "QuestionType not supported", cases, std::size(cases)};
    return converter;
}

const Json::Converter<Target>& JsonFamily(Json::Tag<Target>) {
    using namespace Targets;
    using Enums::TargetType;
    // Static like the converter built from it, so the rows last as long as the reference handed
    // out.
    static const Json::FamilyCase<Target> cases[] = {
        Json::Case<Target, TextTarget>(int(TargetType::Text),
                                       "Vornak.Entities.Targets.TextTarget, Vornak"),
        Json::Case<Target, CompetitorTarget>(int(TargetType::Competitor),
                                             "Vornak.Entities.Targets.CompetitorTarget, Vornak"),
    };
    static const Json::Converter<Target> converter{"TargetType", false, "TargetType not supported",
                                                   cases, std::size(cases)};
    return converter;
}

const Json::Converter<Goal>& JsonFamily(Json::Tag<Goal>) {
    using namespace Goals;
    using Enums::GoalType;
    static const Json::FamilyCase<Goal> cases[] = {
        Json::Case<Goal, SimpleWinnerGoal>(int(GoalType::SimpleWinner),
                                           "Vornak.Entities.Goals.SimpleWinnerGoal, Vornak"),
        Json::Case<Goal, IntegerWinnerGoal>(int(GoalType::IntegerWinner),
                                            "Vornak.Entities.Goals.IntegerWinnerGoal, Vornak"),
        Json::Case<Goal, OptionGoal>(int(GoalType::Option),
                                     "Vornak.Entities.Goals.OptionGoal, Vornak"),
        Json::Case<Goal, PodiumGoal>(int(GoalType::Podium),
                                     "Vornak.Entities.Goals.PodiumGoal, Vornak"),
    };
    static const Json::Converter<Goal> converter{"GoalType", false, "GoalType not supported", cases,
                                                 std::size(cases)};
    return converter;
}

}  // namespace Vornak::Entities::Abstraction

namespace Vornak::Entities::Questions {

VORNAK_JSON_DEFINE(MultipleChoiceQuestion)
VORNAK_JSON_DEFINE(QuizQuestion)

}  // namespace Vornak::Entities::Questions

namespace Vornak::Entities::Targets {

VORNAK_JSON_DEFINE(TextTarget)
VORNAK_JSON_DEFINE(CompetitorTarget)

}  // namespace Vornak::Entities::Targets

namespace Vornak::Entities::Goals {

VORNAK_JSON_DEFINE(SimpleWinnerGoal)
VORNAK_JSON_DEFINE(IntegerWinnerGoal)
VORNAK_JSON_DEFINE(OptionGoal)
VORNAK_JSON_DEFINE(PodiumGoal)

std::string OptionGoal::ValueKeysGetter(int index) const {
    std::string key(valueKeyPrefix);
    // The tests run left to right, so the entry is dereferenced only when the list, the index and
    // the entry itself hold. With two filled entries, index 1 adds its key, while 2 and -1 leave
    // the bare prefix.
    if (ValueKeys && index >= 0 && static_cast<std::size_t>(index) < ValueKeys->size() &&
        (*ValueKeys)[index]) {
        key += *(*ValueKeys)[index];
    }
    return key;
}

}  // namespace Vornak::Entities::Goals
