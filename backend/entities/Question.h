#pragma once
// Questions: stand-alone, vote-shake and quiz questions (QuizQuestion is in
// QuizEntry.h).
#include "backend/entities/Target.h"

namespace Vornak::Entities::Abstraction {

// The base of the question family, chosen by QuestionType.
struct Question {
    VORNAK_JSON_FAMILY_ROOT(Question);
    virtual ~Question() = default;
    List<Ptr<Target>> Targets;  // the options, in order
    Enums::TargetType TargetsType = Enums::TargetType::Text;
    PrefixedKey<KeyPrefixes::QuestionInstruction> InstructionKey;
    ::QuestionType QuestionType = ::QuestionType::MultipleChoice;
    Text _id;

protected:
    Question() = default;
    Question(const Question&) = default;
    Question& operator=(const Question&) = default;
};
VORNAK_JSON(Question, void, Targets, TargetsType, InstructionKey, QuestionType, _id);
VORNAK_JSON_FAMILY(Question);

}  // namespace Vornak::Entities::Abstraction

namespace Vornak::Entities::Questions {

struct MultipleChoiceQuestion : Abstraction::Question {
    MultipleChoiceQuestion() { QuestionType = ::QuestionType::MultipleChoice; }
};
VORNAK_JSON(MultipleChoiceQuestion, Abstraction::Question);

}  // namespace Vornak::Entities::Questions
