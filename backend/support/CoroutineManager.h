#pragma once
// Runs routines on behalf of others, so they last as long as this component.
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace Vornak {

class CoroutineManager : public engine::Component {
public:
    engine::RoutineHandle Spawn(const std::function<engine::Routine()>& factory) {
        return StartRoutine(factory());
    }
};

}  // namespace Vornak
