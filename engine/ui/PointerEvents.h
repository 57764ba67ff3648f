#pragma once
// What input routing hands to views. A view takes part by implementing one of
// the handler interfaces on a component; the router finds the nearest such
// component from the node under the pointer up to the canvas.
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

struct PointerEvent {
    Vec2 position;       // canvas units
    Vec2 pressPosition;  // where the pointer went down
    Vec2 delta;          // since the previous event
    Ref<Node> pressed;   // the node hit at the press
    bool dragging = false;
};

enum class Key { Escape, Return, Backspace, Delete, Left, Right, Home, End, Tab, Other };

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
// Drags go to the nearest DragHandler above the pressed node.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& e) = 0;
    virtual void OnDrag(const PointerEvent& e) = 0;
    virtual void OnEndDrag(const PointerEvent& e) = 0;
};
// The Escape key reaches the selected view as cancel.
class CancelHandler {
public:
    virtual ~CancelHandler() = default;
    virtual void OnCancel() = 0;
};
// Keys and typed text reach the selected view.
class KeyboardHandler {
public:
    virtual ~KeyboardHandler() = default;
    virtual void OnKey(Key key) = 0;
    virtual void OnTextInput(std::string_view utf8) = 0;
};

}  // namespace engine::ui
