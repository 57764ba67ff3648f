#pragma once
// An event with one bool argument (the game manager's connectivity).
#include "engine/Event.h"

namespace Vornak {

class SingleBoolEvent : public engine::Event<bool> {
public:
    explicit SingleBoolEvent(std::string name = "SingleBoolEvent") : Event(std::move(name)) {}
};

}  // namespace Vornak
