#include "shell/ui/Animations.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/ui/Tweens.h"

namespace Vornak {

using engine::ui::MakeSequence;
using engine::ui::Tweens;

void Rotate::OnStarted() {
    angles_ = engine::ui::RectOf(GetNode()).localRotation;
}

void Rotate::OnFrame() {
    angles_.y += 100 * static_cast<float>(Time().delta);
    engine::ui::RectOf(GetNode()).localRotation = angles_;
}

void AutoRotate::OnFrame() {
    engine::ui::RectOf(GetNode()).localRotation.z +=
        AngularSpeed * static_cast<float>(Time().delta);
}

void AnimateImageAlpha::OnStarted() {
    auto* image = GetComponent<engine::ui::Image>();
    if (!image || AnimationTime <= 0) return;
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
    if (!_outline) return;
    MakeSequence()
        .Append(Tweens::OutlineAlpha(*_outline, _minimumAlpha, _timeToZoomIn))
        .Append(Tweens::OutlineAlpha(*_outline, _maximumAlpha, _timeToZoomOut))
        .Loops(-1)
        .Target(*_outline);
}

void AnimateScale::OnEnabled() {
    _isEnabled = true;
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
    loop_.Kill();
    engine::ui::Rect& r = engine::ui::RectOf(GetNode());
    auto toMin = Tweens::Scale(r, _minScale, _timeToMin);
    auto toMax = Tweens::Scale(r, _maxScale, _timeToMax);
    loop_ = _isReverse ? MakeSequence().Append(toMax).Append(toMin)
                       : MakeSequence().Append(toMin).Append(toMax);
    loop_.Loops(-1).Target(r);
}

}  // namespace Vornak
