/*
 * Builds tweens that each move one value of a view, or the music volume, from where it stands to a
 * given end. Each factory wraps the value in a getter and a setter and passes them to Tween::To,
 * which registers the tween with the current runtime, so it is already live when the handle comes
 * back. The factory then sets a target and a property name on it. The view lambdas hold the view
 * by plain reference, so they rely on that target to end the tween once the view is destroyed.
 */
#include "engine/ui/Tweens.h"

#include "engine/devices/Services.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// The getter runs only once any delay has passed, so the start is the value at that moment and not
// the one at this call. V has to be named by the caller, since it can't be deduced from a lambda
// passed as std::function.
template <class V>
TweenHandle Make(const Object& target, const char* property, std::function<V()> get,
                 std::function<void(V)> set, V end, double duration) {
    TweenHandle h = Tween::To<V>(std::move(get), std::move(set), end, duration);
    h.Target(target).Property(property);
    return h;
}

}  // namespace

TweenHandle Tweens::Fade(Group& g, float alpha, double d) {
    return Make<float>(
        g, "alpha", [&g] { return g.alpha; }, [&g](float a) { g.alpha = a; }, alpha, d);
}

TweenHandle Tweens::Fade(Graphic& g, float alpha, double d) {
    return Make<float>(
        g, "alpha", [&g] { return g.color.a; }, [&g](float a) { g.color.a = a; }, alpha, d);
}

// Writes the whole colour, alpha included, so it and a Graphic Fade both set color.a. Their
// property names differ, so killing one by name leaves the other running.
TweenHandle Tweens::Color(Graphic& g, engine::ui::Color to, double d) {
    return Make<engine::ui::Color>(
        g, "color", [&g] { return g.color; }, [&g](engine::ui::Color c) { g.color = c; }, to, d);
}

TweenHandle Tweens::AnchorX(Rect& r, float x, double d) {
    return Make<float>(
        r, "anchorX", [&r] { return r.anchorOffset.x; }, [&r](float v) { r.anchorOffset.x = v; }, x,
        d);
}

TweenHandle Tweens::AnchorY(Rect& r, float y, double d) {
    return Make<float>(
        r, "anchorY", [&r] { return r.anchorOffset.y; }, [&r](float v) { r.anchorOffset.y = v; }, y,
        d);
}

// Sets both axes under its own name. AnchorX and AnchorY have separate names, so those two can run
// side by side and be replaced one at a time.
TweenHandle Tweens::Anchor(Rect& r, Vec2 to, double d) {
    return Make<Vec2>(
        r, "anchored", [&r] { return r.anchorOffset; }, [&r](Vec2 v) { r.anchorOffset = v; }, to,
        d);
}

TweenHandle Tweens::LocalMove(Rect& r, Vec3 to, double d) {
    return Make<Vec3>(
        r, "localMove", [&r] { return r.LocalPosition(); }, [&r](Vec3 v) { r.SetLocalPosition(v); },
        to, d);
}

TweenHandle Tweens::LocalMoveY(Rect& r, float y, double d) {
    return Make<float>(
        r, "localMove", [&r] { return r.LocalPosition().y; },
        [&r](float v) {
            // The position is read afresh on each step, so x and z keep what other code gave them
            // meanwhile. The name is shared with LocalMove, so replacing by property treats the
            // two as rivals.
            Vec3 p = r.LocalPosition();
            r.SetLocalPosition({p.x, v, p.z});
        },
        y, d);
}

TweenHandle Tweens::Scale(Rect& r, Vec3 to, double d) {
    return Make<Vec3>(
        r, "scale", [&r] { return r.localScale; }, [&r](Vec3 v) { r.localScale = v; }, to, d);
}

TweenHandle Tweens::Size(Rect& r, Vec2 to, double d) {
    return Make<Vec2>(
        r, "size", [&r] { return r.extraSize; }, [&r](Vec2 v) { r.extraSize = v; }, to, d);
}

TweenHandle Tweens::SizeX(Rect& r, float width, double d) {
    return Make<float>(
        r, "size", [&r] { return r.extraSize.x; }, [&r](float v) { r.extraSize.x = v; }, width, d);
}

TweenHandle Tweens::Rotate(Rect& r, Vec3 euler, double d) {
    return Make<Vec3>(
        r, "rotation", [&r] { return r.localRotation; }, [&r](Vec3 v) { r.localRotation = v; },
        euler, d);
}

TweenHandle Tweens::Fill(Image& i, float amount, double d) {
    return Make<float>(
        i, "fill", [&i] { return i.Fill(); }, [&i](float v) { i.SetFill(v); }, amount, d);
}

// The material is looked up on each call, not captured, so a swap halfway is followed. With no
// material the start reads as 0 and the steps do nothing. Both lambdas copy the name because they
// outlive this call.
TweenHandle Tweens::MaterialFloat(Graphic& g, std::string property, float to, double d) {
    auto get = [&g, property] {
        return g.SharedMaterial() ? g.SharedMaterial()->GetFloat(property) : 0.f;
    };
    auto set = [&g, property](float v) {
        if (g.SharedMaterial()) g.SharedMaterial()->SetFloat(property, v);
    };
    TweenHandle h = Tween::To<float>(get, set, to, d);
    h.Target(g).Property("material:" + property);
    return h;
}

TweenHandle Tweens::MaterialColor(Graphic& g, std::string property, engine::ui::Color to,
                                  double d) {
    auto get = [&g, property] {
        return g.SharedMaterial() ? g.SharedMaterial()->GetColor(property)
                                  : engine::ui::Color::White();
    };
    auto set = [&g, property](engine::ui::Color v) {
        if (g.SharedMaterial()) g.SharedMaterial()->SetColor(property, v);
    };
    TweenHandle h = Tween::To<engine::ui::Color>(get, set, to, d);
    h.Target(g).Property("material:" + property);
    return h;
}

TweenHandle Tweens::OutlineAlpha(Outline& o, float alpha, double d) {
    return Make<float>(
        o, "outlineAlpha", [&o] { return o.outlineColor.a; },
        [&o](float a) { o.outlineColor.a = a; }, alpha, d);
}

TweenHandle Tweens::ScrollPosition(ScrollView& s, Vec2 to, double d) {
    return Make<Vec2>(
        s, "scroll", [&s] { return s.NormalizedPosition(); },
        [&s](Vec2 v) { s.SetNormalizedPosition(v); }, to, d);
}

// The owner only limits the tween's life. The lambdas capture nothing and ask for the audio
// service on each call, so a replaced service is picked up.
TweenHandle Tweens::MusicVolume(const Object& owner, float volume, double d) {
    return Make<float>(
        owner, "volume", [] { return Services::Audio().MusicVolume(); },
        [](float v) { Services::Audio().SetMusicVolume(v); }, volume, d);
}

}  // namespace engine::ui
