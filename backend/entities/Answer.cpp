/*
 * Ties the answer types to their JSON form. JsonFamily lists which concrete type stands for which
 * AnswerType, so that a list of base pointers, as in PlayerAnswers, can hold the right kinds after
 * reading. The rows must agree with the value that each type's constructor sets.
 */
#include "backend/entities/Answer.h"

namespace Vornak::Entities::Abstraction {

VORNAK_JSON_DEFINE(Answer)

const Json::Converter<Answer>& JsonFamily(Json::Tag<Answer>) {
    using namespace Answers;
    using Enums::AnswerType;
    // A new answer kind needs a row here, and its constructor must set the same AnswerType:
    // OptionAnswer sets Option, the key of the third row.
    static const Json::FamilyCase<Answer> cases[] = {
        Json::Case<Answer, SimpleWinnerAnswer>(
            int(AnswerType::SimpleWinner), "Vornak.Entities.Answers.SimpleWinnerAnswer, Vornak"),
        Json::Case<Answer, IntegerWinnerAnswer>(
            int(AnswerType::IntegerWinner), "Vornak.Entities.Answers.IntegerWinnerAnswer, Vornak"),
        Json::Case<Answer, OptionAnswer>(int(AnswerType::Option),
                                         "Vornak.Entities.Answers.OptionAnswer, Vornak"),
        Json::Case<Answer, MultipleChoiceQuestionAnswer>(
            int(AnswerType::MultipleChoiceQuestionAnswer),
            "Vornak.Entities.Answers.MultipleChoiceQuestionAnswer, Vornak"),
        Json::Case<Answer, PodiumAnswer>(int(AnswerType::Podium),
                                         "Vornak.Entities.Answers.PodiumAnswer, Vornak"),
    };
    // Static, like the rows it is given, because a reference to it is returned.
    static const Json::Converter<Answer> converter{"AnswerType", false, "AnswerType not supported",
                                                   cases, std::size(cases)};
    return converter;
}

}  // namespace Vornak::Entities::Abstraction

namespace Vornak::Entities::Answers {

VORNAK_JSON_DEFINE(SimpleWinnerAnswer)
VORNAK_JSON_DEFINE(IntegerWinnerAnswer)
VORNAK_JSON_DEFINE(OptionAnswer)
VORNAK_JSON_DEFINE(MultipleChoiceQuestionAnswer)
VORNAK_JSON_DEFINE(PodiumAnswer)
VORNAK_JSON_DEFINE(PlayerAnswers)
VORNAK_JSON_DEFINE(QuestionAnswer)

}  // namespace Vornak::Entities::Answers

namespace Vornak::Entities {

// These count rows lie outside the Answers namespace, though QuestionAnswer holds pointers to
// OddsV2.
VORNAK_JSON_DEFINE(OddsV2)
VORNAK_JSON_DEFINE(Odds)

}  // namespace Vornak::Entities
