#pragma once
// The password windows of "Main": "/auth/ForgottenPassword" (mail a reset
// link) and "/auth/ChangePassword" (replace the password), among the
// authentication windows.
#include "engine/Node.h"

namespace Vornak::Scenes {

void AddPasswordScreens(engine::Node& screens);

}  // namespace Vornak::Scenes
