/*
 * Drives small effects on UI nodes. Rotate and AutoRotate turn their node a little on each frame,
 * scaled by the elapsed time so the speed does not depend on the frame rate, while
 * AnimateImageAlpha queues a fixed run of fades. AnimateOutline and AnimateScale build a
 * BackAndForth tween through StartBackAndForth, which ties it to a target and a property name;
 * AnimateScale also keeps the handle, to stop the tween when disabled.
 */
#include "shell/ui/Animations.h"

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Node.h"
#include "engine/ui/Tweens.h"

namespace Vornak {

using engine::ui::MakeSequence;
using engine::ui::Tween;
using engine::ui::Tweens;

namespace {

// Eases from the value it finds to `first`, then to `second` and back to
// `first`, for ever, each leg from where the last one ended. (Two tweens
// looped in a sequence would restart from the value first read: a jump at
// every loop.)
template <class V>
class BackAndForth final : public Tween {
public:
    BackAndForth(std::function<V()> get, std::function<void(V)> set, V first, double toFirst,
                 V second, double toSecond)
        : get_(std::move(get)),
          set_(std::move(set)),
          first_(first),
          second_(second),
          toFirst_(toFirst),
          toSecond_(toSecond) {
        // One loop covers both legs, so with legs of 2 and 4 seconds it lasts 6.
        duration = toFirst + toSecond;
        loops = -1;
    }
    void Rewind() override {
        // Once rewound, the first leg starts from second_, where the previous loop ended, and no
        // longer from the value Begin read.
        looped_ = true;
        Tween::Rewind();
    }

protected:
    void Begin() override { start_ = get_(); }
    void Seek(double, double now, bool) override {
        // Picks the leg by time and eases within it: with legs of 2 and 4, now = 3 falls in the
        // second at (3 - 2) / 4 = 0.25. A second leg of zero length goes straight to second_,
        // which avoids dividing by zero.
        if (now < toFirst_)
            set_(engine::ui::Lerp(looped_ ? second_ : start_, first_, Eased(now / toFirst_)));
        else
            set_(engine::ui::Lerp(first_, second_,
                                  toSecond_ > 0 ? Eased((now - toFirst_) / toSecond_) : 1.f));
    }

private:
    float Eased(double p) const { return engine::ui::Evaluate(ease, static_cast<float>(p)); }

    std::function<V()> get_;
    std::function<void(V)> set_;
    V first_, second_, start_{};
    double toFirst_, toSecond_;
    bool looped_ = false;
};

template <class V>
engine::ui::TweenHandle StartBackAndForth(const engine::Object& target, const char* property,
                                          std::function<V()> get, std::function<void(V)> set,
                                          V first, double toFirst, V second, double toSecond) {
    engine::ui::TweenHandle h = Tween::Make(std::make_shared<BackAndForth<V>>(
        std::move(get), std::move(set), first, toFirst, second, toSecond));
    h.Target(target).Property(property);
    return h;
}

}  // namespace

void Rotate::OnStarted() {
    angles_ = engine::ui::RectOf(GetNode()).localRotation;
}

void Rotate::OnFrame() {
    angles_.y += 100 * static_cast<float>(Time().delta);
    // Writes back the whole stored rotation, so a change made elsewhere since OnStarted is
    // overwritten. AutoRotate adds to the live value instead and keeps such changes.
    engine::ui::RectOf(GetNode()).localRotation = angles_;
}

void AutoRotate::OnFrame() {
    engine::ui::RectOf(GetNode()).localRotation.z +=
        AngularSpeed * static_cast<float>(Time().delta);
}

void AnimateImageAlpha::OnStarted() {
    auto* image = GetComponent<engine::ui::Image>();
    if (!image || AnimationTime <= 0) return;
    // The alpha distance is divided by AnimationTime, so alphas 0 and 1 with a value of 2 give
    // fades of 0.5 each. The four fades go to the target, back, to the target and back, ending at
    // StartingAlpha.
    double leg = std::fabs(TargetAlpha - StartingAlpha) / AnimationTime;
    auto seq = MakeSequence();
    for (int i = 0; i < 4; ++i)
        seq.Append(Tweens::Fade(*image, i % 2 == 0 ? TargetAlpha : StartingAlpha, leg));
    seq.Target(*image);
}

void AnimateOutline::OnEnabled() {
    auto* outline = GetComponent<engine::ui::Outline>();
    // Destroying is deferred to the end of the frame, so this hook finishes first.
    if (!outline) return engine::Destroy(this);
    _outline = engine::Ref(outline);
}

void AnimateOutline::OnStarted() {
    // OnEnabled may have found no outline; this component is then waiting to be destroyed and has
    // nothing to animate.
    if (!_outline) return;
    engine::ui::Outline& o = *_outline;
    StartBackAndForth<float>(
        o, "outlineAlpha", [&o] { return o.outlineColor.a; },
        [&o](float a) { o.outlineColor.a = a; }, _minimumAlpha, _timeToZoomIn, _maximumAlpha,
        _timeToZoomOut);
}

void AnimateScale::OnEnabled() {
    _isEnabled = true;
    // The first enabling may come before OnStarted, which then starts the loop itself; later
    // enablings start it here, after OnDisabled has killed it.
    if (started_) Play();
}

void AnimateScale::OnStarted() {
    started_ = true;
    if (_isEnabled) Play();
}

void AnimateScale::OnDisabled() {
    _isEnabled = false;
    loop_.Kill();
}

void AnimateScale::Play() {
    // Ends any earlier loop first, so two tweens never write the scale at the same time.
    loop_.Kill();
    engine::ui::Rect& r = engine::ui::RectOf(GetNode());
    engine::ui::Vec3 min{_minScale, _minScale, _minScale}, max{_maxScale, _maxScale, _maxScale};
    std::function<engine::ui::Vec3()> get = [&r] { return r.localScale; };
    std::function<void(engine::ui::Vec3)> set = [&r](engine::ui::Vec3 v) { r.localScale = v; };
    // Reversing swaps the sizes together with their times, so the way to _maxScale takes
    // _timeToMax in either direction.
    loop_ = _isReverse ? StartBackAndForth(r, "scale", get, set, max, _timeToMax, min, _timeToMin)
                       : StartBackAndForth(r, "scale", get, set, min, _timeToMin, max, _timeToMax);
}

}  // namespace Vornak
