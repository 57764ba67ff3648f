#pragma once
// The ready-made tweens the app uses. Each targets the view it moves (so it
// dies with it) and names its property, for Tween::Kill(target, property) and
// Replacing(). Property names: "alpha", "color", "anchorX", "anchorY",
// "anchored", "localMove", "scale", "size", "rotation", "fill",
// "material:<name>", "scroll", "outlineAlpha", "volume".
#include <string>

#include "engine/ui/Tween.h"

namespace engine::ui {

class Graphic;
class Group;
class Image;
class Outline;
class Rect;
class ScrollView;

class Tweens {
public:
    static TweenHandle Fade(Group& group, float alpha, double duration);
    static TweenHandle Fade(Graphic& graphic, float alpha, double duration);
    static TweenHandle Color(Graphic& graphic, engine::ui::Color to, double duration);
    static TweenHandle AnchorX(Rect& rect, float x, double duration);
    static TweenHandle AnchorY(Rect& rect, float y, double duration);
    static TweenHandle Anchor(Rect& rect, Vec2 to, double duration);
    static TweenHandle LocalMove(Rect& rect, Vec3 to, double duration);
    static TweenHandle LocalMoveY(Rect& rect, float y, double duration);
    static TweenHandle Scale(Rect& rect, Vec3 to, double duration);
    static TweenHandle Scale(Rect& rect, float to, double duration) {
        return Scale(rect, Vec3{to, to, to}, duration);
    }
    static TweenHandle Size(Rect& rect, Vec2 to, double duration);
    static TweenHandle SizeX(Rect& rect, float width, double duration);
    static TweenHandle Rotate(Rect& rect, Vec3 euler, double duration);
    static TweenHandle Fill(Image& image, float amount, double duration);
    // On the material the view uses now (its own copy, when it has one).
    static TweenHandle MaterialFloat(Graphic& graphic, std::string property, float to,
                                     double duration);
    static TweenHandle MaterialColor(Graphic& graphic, std::string property, engine::ui::Color to,
                                     double duration);
    static TweenHandle OutlineAlpha(Outline& outline, float alpha, double duration);
    static TweenHandle ScrollPosition(ScrollView& view, Vec2 normalized, double duration);
    // The music volume of the current audio service, tied to `owner`.
    static TweenHandle MusicVolume(const Object& owner, float volume, double duration);
};

}  // namespace engine::ui
