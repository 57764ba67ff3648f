#pragma once
// The windows that let a person in: the main login ("/auth/mainlogin"), the
// login screen ("/auth/login") and the registration ("/auth/register").
#include "engine/Node.h"

namespace Vornak::Scenes {

// `screens` holds the route components, `canvas` the views.
void AddSignInScreens(engine::Node& screens, engine::Node& canvas);

}  // namespace Vornak::Scenes
