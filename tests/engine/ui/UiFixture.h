#pragma once
// A canvas on a manual-clock runtime, and helpers to build views on it.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

struct UiFixture : ::testing::Test {
    Runtime rt;
    Node* canvasNode = nullptr;

    UiFixture() {
        Log::SetConsole(false);
        canvasNode = &rt.CreateHiddenNode("Canvas");
        canvasNode->AddComponent<Canvas>();
    }
    UiSystem& Ui() { return UiSystem::Of(rt); }

    // A child with a rect at an anchor point, a size and a position.
    static Rect& Place(Node& parent, const std::string& name, Vec2 pos, Vec2 size,
                       Vec2 anchor = {0, 0}, Vec2 pivot = {0, 0}) {
        Node& n = parent.AddChild(name);
        Rect& r = RectOf(n);
        r.SetAnchor(anchor);
        r.pivot = pivot;
        r.anchorOffset = pos;
        r.extraSize = size;
        return r;
    }
    // As Place, with an image that takes the pointer.
    static ui::Image& Picture(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
        Rect& r = Place(parent, name, pos, size);
        return r.GetNode().AddComponent<ui::Image>();
    }
    void Tap(Vec2 p) {
        Ui().PointerDown(p);
        Ui().PointerUp(p);
        rt.Step();
    }
    // Down at `from`, moves in `steps` frames to `to`, then up.
    void Drag(Vec2 from, Vec2 to, int steps = 5, double dt = 1.0 / 60) {
        Ui().PointerDown(from);
        rt.Step(dt);
        for (int i = 1; i <= steps; ++i) {
            Ui().PointerMove(Lerp(from, to, static_cast<float>(i) / steps));
            rt.Step(dt);
        }
        Ui().PointerUp(to);
        rt.Step(dt);
    }
};

}  // namespace uitest
