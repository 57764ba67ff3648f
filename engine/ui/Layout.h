#pragma once
// Layout: groups that size and place their children, elements that state a
// child's sizes, and fit-to-content, which sizes a rect to what it holds. The
// UI system runs the pass in the Layout phase of every frame, width first then
// height: sizes are gathered from the deepest groups up, then set from the
// top down. Children that are inactive or marked ignoreLayout take no part.
// Positions read in Update reflect the last frame's layout. A frame whose
// layout inputs hash the same as the last settled pass's skips the pass.
#include <vector>

#include "engine/ui/LayoutHash.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine::ui {

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// Overrides the sizes a layout reads for this node; negative means "not set".
class LayoutElement final : public UiComponent {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

protected:
    void Register(Rect& rect, bool on) override { rect.layoutElement = on ? this : nullptr; }
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public UiComponent {
public:
    Padding padding;
    Align childAlignment = Align::TopLeft;

    // The group's own sizes, as gathered in the last pass.
    LayoutSizes Sizes(int axis) const { return sizes_[axis]; }
    // The children that take part: active, with a rect, not ignoring layout.
    std::vector<Rect*> Children();

    virtual void CalculateSizes(int axis) = 0;
    virtual void SetChildren(int axis) = 0;
    // Takes the children once for a whole pass.
    void BeginPass() { parts_ = Children(); }
    // Adds the settings the pass reads; a group with its own settings extends it.
    virtual void HashSettings(LayoutHash& hash) const;

protected:
    void Register(Rect& rect, bool on) override { rect.layoutGroup = on ? this : nullptr; }
    void OnEnabled() override;
    void OnDisabled() override;

    float StartOffset(int axis, float requiredWithoutPadding);
    float PaddingOn(int axis) const {
        return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    }
    void SetSizes(int axis, LayoutSizes s) { sizes_[axis] = s; }

    // The children of the pass under way.
    std::vector<Rect*> parts_;

private:
    LayoutSizes sizes_[2];
};

// What a layout reads for one child along an axis.
LayoutSizes SizesOf(Rect& rect, int axis);
// Places a child from its parent's top-left corner, inwards, at `pos`; with a
// size when given (else it keeps its own).
void SetChildAlongAxis(Rect& child, int axis, float pos, float size = -1);

// Children one after another, down (vertical) or across.
class LinearLayout : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    void CalculateSizes(int axis) override;
    void SetChildren(int axis) override;
    void HashSettings(LayoutHash& hash) const override;

protected:
    explicit LinearLayout(bool vertical) : vertical_(vertical) {}

private:
    LayoutSizes ChildSizes(Rect& child, int axis) const;
    bool vertical_;
};

class VerticalLayout final : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(true) {}
};

class HorizontalLayout final : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(false) {}
};

// Cells of one size, filled row by row from the upper left.
class GridLayout final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateSizes(int axis) override;
    void SetChildren(int axis) override;
    void HashSettings(LayoutHash& hash) const override;

private:
    int Columns(std::size_t children);
};

// Children on a circle around the centre: the first at `startAngle`, the rest
// spread evenly over the range from `minAngle` to `maxAngle` (degrees,
// counter-clockwise from the right).
class RadialLayout final : public LayoutGroup {
public:
    float radius = 100;
    float minAngle = 0, maxAngle = 360, startAngle = 0;

    // Places the children now (the layout pass also does it every frame).
    void CalculateRadial();
    void CalculateSizes(int) override {}
    void SetChildren(int axis) override {
        if (axis == 1) CalculateRadial();
    }
    void HashSettings(LayoutHash& hash) const override;
};

// Sizes its own rect to its content (its layout group's sizes, or its view's).
class FitToContent final : public UiComponent {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;

    void Apply(int axis);

protected:
    void Register(Rect& rect, bool on) override { rect.fitter = on ? this : nullptr; }
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine::ui
