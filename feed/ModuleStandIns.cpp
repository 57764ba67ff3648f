// Until the winner, score and option modules are in the app: definitions that
// let the event card (and its fakes in the tests) link. Each stand-in goes
// away by itself once its module's own source is in prediction/.
#include "engine/Log.h"
#include "prediction/IntegerWinner.h"
#include "prediction/OptionsModule.h"
#include "prediction/SimpleWinner.h"

namespace Vornak {

namespace {

// When the real source of each of the three modules is present, nothing calls this helper; the
// attribute keeps that build free of an unused-function warning.
[[maybe_unused]] void NotYet(const char* module) {
    engine::Log::Warning(std::string(module) + " is not in the app yet; nothing is shown.");
}

}  // namespace

#if !__has_include("prediction/SimpleWinner.cpp")
void SimpleWinner::SetupModuleNew(EventPtr) {
    NotYet("The winner pick");
}
// A null record or one of another answer kind fails the cast and leaves oldAnswer as it was.
void SimpleWinner::SetOldAnswerRecord(const AnswerPtr& answer) {
    if (auto a = std::dynamic_pointer_cast<Answer>(answer)) oldAnswer = a;
}
// Only the flag flips, with no animation, so it stays in step with the card as long as each
// opening or closing calls this once.
void SimpleWinner::DoTweens(float) {
    isOpen = !isOpen;
}
void SimpleWinner::SetInProgress(std::optional<std::string>, std::optional<std::string>,
                                 std::optional<std::string>, std::optional<std::string>) {
    resultMode = true;
}
void SimpleWinner::CheckImageLoaders() {}
void SimpleWinner::ChangeMainEntryTime(EventPtr) {}
void SimpleWinner::SetChoice(int) {}
#endif

#if !__has_include("prediction/IntegerWinner.cpp")
void IntegerWinner::SetupModuleNew(EventPtr) {
    NotYet("The score pick");
}
void IntegerWinner::SetOldAnswerRecord(const AnswerPtr& answer) {
    if (auto a = std::dynamic_pointer_cast<Answer>(answer)) oldAnswer = a;
}
void IntegerWinner::DoTweens(float) {
    isOpen = !isOpen;
}
void IntegerWinner::SetInProgress(std::optional<std::string>, std::optional<std::string>,
                                  std::optional<std::string>, std::optional<std::string>) {
    resultMode = true;
}
void IntegerWinner::CheckImageLoaders() {}
void IntegerWinner::ChangeMainEntryTime(EventPtr) {}
void IntegerWinner::SetChoice() {}
#endif

#if !__has_include("prediction/OptionsModule.cpp")
// Takes one option goal per call and fills the slots in order: with iterator 0 the goal goes to
// thisOptionGoal1 and iterator becomes 1, the next goes to thisOptionGoal2. The card reads the
// slot just filled as iterator - 1, so iterator must grow only on success.
bool OptionsModule::SetupOptionsNew(std::shared_ptr<Goal> opt, OptionsHost&) {
    if (iterator >= kSlots) return false;
    (iterator == 0 ? thisOptionGoal1 : thisOptionGoal2) = std::move(opt);
    // Both records start empty but non-null, so the card can set an _id on the new answer straight
    // away.
    thisAnswers[iterator] = std::make_shared<Answer>();
    oldAnswers[iterator] = std::make_shared<Answer>();
    ++iterator;
    return true;
}
void OptionsModule::ResetScrolls() {}
void OptionsModule::ResetUI() {}
// The flag keeps the card's MainButtonCheck from asking for another simulated guess.
void OptionsModule::SimulateGuess() {
    hasSimulatedOnce = true;
}
void OptionsModule::SetValues() {}
#endif

}  // namespace Vornak
