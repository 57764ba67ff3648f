#pragma once
// A guess the back end accepted becomes the player's current one on its event,
// in the session's dashboard (and the current one, when that is another) and
// in the stored copy, so that a rebuilt feed and the next start show it.
// Main thread only.
#include <memory>

#include "backend/entities/Answer.h"

namespace Vornak {

void KeepSentGuess(const std::shared_ptr<Entities::Answers::PlayerAnswers>& sent);

}  // namespace Vornak
