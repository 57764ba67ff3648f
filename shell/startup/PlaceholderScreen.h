#pragma once
// Stands in for a screen whose subsystem is not built yet: it logs its entry
// and lets the next screen in at once. Name is the screen class it stands for.
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "shell/core/IRouteable.h"

namespace Vornak {

class PlaceholderScreen : public engine::Component, public IRouteable {
public:
    std::string Name;

    bool IsEntryValid() override { return true; }
    void OnLeaving() override {}
    void Leave(std::function<void()> onLeave) override { onLeave(); }
    void OnEntering() override {}
    void Enter(RouteArgs) override { engine::Log::Info("Entering placeholder screen " + Name); }
    void OnEnter() override {}
};

}  // namespace Vornak
