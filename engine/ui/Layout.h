#pragma once
// Layout: groups that size and place their children, elements that state a
// child's sizes, and fit-to-content, which sizes a rect to what it holds. The
// UI system runs the pass in the Layout phase of every frame, width first then
// height: sizes are gathered from the deepest groups up, then set from the
// top down. Children that are inactive or marked ignoreLayout take no part.
// Positions read in Update reflect the last frame's layout. Every setting here
// is a layout input: a change lays out again only what it moves (see
// LayoutInput.h), and a frame in which nothing changed costs nothing.
#include <vector>

#include "engine/ui/LayoutInput.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine::ui {

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// Overrides the sizes a layout reads for this node; negative means "not set".
class LayoutElement final : public UiComponent {
public:
    using Size = Watched<float, Affects::Content>;
    Watched<bool, Affects::Content> ignoreLayout{this, false};
    Size minWidth{this, -1}, minHeight{this, -1};
    Size preferredWidth{this, -1}, preferredHeight{this, -1};
    Size flexibleWidth{this, -1}, flexibleHeight{this, -1};

protected:
    void Register(Rect& rect, bool on) override { rect.layoutElement = on ? this : nullptr; }
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// A layout's padding, watched as its other settings are.
struct WatchedPadding {
    detail::Part<WatchedPadding, 0> left{0};
    detail::Part<WatchedPadding, 1> right{0};
    detail::Part<WatchedPadding, 2> top{0};
    detail::Part<WatchedPadding, 3> bottom{0};
    LayoutInputOwner* owner;

    explicit WatchedPadding(LayoutInputOwner* o) : owner(o) {}
    WatchedPadding(const WatchedPadding&) = delete;
    WatchedPadding& operator=(const Padding& p) {
        left = p.left, right = p.right, top = p.top, bottom = p.bottom;
        return *this;
    }
    operator Padding() const { return {left, right, top, bottom}; }

    void Changed() {
        if (owner) owner->LayoutInputChanged(Affects::Settings);
    }
    static WatchedPadding& Of(void* part, std::size_t index) {
        static_assert(std::is_standard_layout_v<WatchedPadding>);
        static_assert(offsetof(WatchedPadding, bottom) == 3 * sizeof(left));
        return *reinterpret_cast<WatchedPadding*>(static_cast<char*>(part) - index * sizeof(left));
    }
};

class LayoutGroup : public UiComponent {
public:
    template <class T>
    using Setting = Watched<T, Affects::Settings>;
    WatchedPadding padding{this};
    Setting<Align> childAlignment{this, Align::TopLeft};

    // The group's own sizes, as gathered in the last pass.
    LayoutSizes Sizes(int axis) const { return sizes_[axis]; }
    // The children that take part: active, with a rect, not ignoring layout.
    std::vector<Rect*> Children();

    virtual void CalculateSizes(int axis) = 0;
    virtual void SetChildren(int axis) = 0;
    // Takes the children once for a whole pass.
    void BeginPass() { parts_ = Children(); }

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
    Setting<float> spacing{this, 0};
    Setting<bool> childControlWidth{this, false}, childControlHeight{this, false};
    Setting<bool> childForceExpandWidth{this, true}, childForceExpandHeight{this, true};

    void CalculateSizes(int axis) override;
    void SetChildren(int axis) override;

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
    WatchedVec2<Affects::Settings> cellSize{this, {100, 100}};
    WatchedVec2<Affects::Settings> spacing{this, {}};
    Setting<Constraint> constraint{this, Constraint::Flexible};
    Setting<int> constraintCount{this, 2};

    void CalculateSizes(int axis) override;
    void SetChildren(int axis) override;

private:
    int Columns(std::size_t children);
};

// Children on a circle around the centre: the first at `startAngle`, the rest
// spread evenly over the range from `minAngle` to `maxAngle` (degrees,
// counter-clockwise from the right).
class RadialLayout final : public LayoutGroup {
public:
    Setting<float> radius{this, 100};
    Setting<float> minAngle{this, 0}, maxAngle{this, 360}, startAngle{this, 0};

    // Places the children now (the layout pass also does it every frame).
    void CalculateRadial();
    void CalculateSizes(int) override {}
    void SetChildren(int axis) override {
        if (axis == 1) CalculateRadial();
    }
};

// Sizes its own rect to its content (its layout group's sizes, or its view's).
class FitToContent final : public UiComponent {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Watched<Fit, Affects::Settings> horizontalFit{this, Fit::Unconstrained};
    Watched<Fit, Affects::Settings> verticalFit{this, Fit::Unconstrained};

    void Apply(int axis);

protected:
    void Register(Rect& rect, bool on) override { rect.fitter = on ? this : nullptr; }
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine::ui
