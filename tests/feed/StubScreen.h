#pragma once
// A screen for the router that only notes its entries and the last record.
#include <functional>
#include <utility>

#include "engine/Component.h"
#include "shell/core/IRouteable.h"

namespace Vornak::FeedTests {

class StubScreen final : public engine::Component, public IRouteable {
public:
    int entries = 0;
    RouteArgs last;
    bool IsEntryValid() override { return true; }
    void OnLeaving() override {}
    void Leave(std::function<void()> onLeave) override { onLeave(); }
    void OnEntering() override {}
    void Enter(RouteArgs obj) override {
        ++entries;
        last = std::move(obj);
    }
    void OnEnter() override {}
};

}  // namespace Vornak::FeedTests
