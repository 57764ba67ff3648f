#pragma once
// A screen the router can enter and leave. Every screen's Leave must cope with
// never having been entered: a refused screen is asked to leave too.
#include <functional>
#include <memory>

namespace Vornak {

// Base of every route parameter record; screens check the class they need.
class RouteParameters {
public:
    virtual ~RouteParameters() = default;
};
using RouteArgs = std::shared_ptr<RouteParameters>;

class IRouteable {
public:
    virtual ~IRouteable() = default;
    // False makes the router go back at once instead of entering.
    virtual bool IsEntryValid() = 0;
    virtual void OnLeaving() = 0;
    // Hide, then call onLeave when the next screen may enter.
    virtual void Leave(std::function<void()> onLeave) = 0;
    virtual void OnEntering() = 0;
    // obj: the record given to GoTo, or null. Screens that need a record throw
    // ArgumentException("...", "obj") for null or another class.
    virtual void Enter(RouteArgs obj) = 0;
    virtual void OnEnter() = 0;
};

}  // namespace Vornak
