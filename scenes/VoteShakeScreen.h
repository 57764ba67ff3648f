#pragma once
// The vote shake screen of "Main" ("/shake/vote"), on a canvas of its own
// beside the shake screen's: the question, a pager of the options with its
// markers and the vote control; then the prompt to shake, with the button a
// device without an accelerometer gets.
#include "engine/Node.h"
#include "engine/Template.h"

namespace Vornak::Scenes {

void AddVoteShakeScreen(engine::Node& screens);
// One option page: its picture with the competitor's flag, and its name.
engine::Template VoteShakeOptionTemplate();

}  // namespace Vornak::Scenes
