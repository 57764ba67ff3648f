#include "shell/ui/Animations.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/ui/Tweens.h"

namespace Vornak {

using engine::ui::MakeSequence;
using engine::ui::Tweens;

void Rotate::Start() { angles_ = engine::ui::RectOf(GetNode()).localRotation; }

void Rotate::Update() {
    angles_.y += 100 * static_cast<float>(Time().deltaTime);
    engine::ui::RectOf(GetNode()).localRotation = angles_;
}

void AutoRotate::Update() {
    engine::ui::RectOf(GetNode()).localRotation.z += AngularSpeed * static_cast<float>(Time().deltaTime);
}

void AnimateImageAlpha::Start() {
    auto* image = GetComponent<engine::ui::Image>();
    if (!image || AnimationTime <= 0) return;
    double leg = std::fabs(TargetAlpha - StartingAlpha) / AnimationTime;
    auto seq = MakeSequence();
    for (int i = 0; i < 4; ++i) seq.Append(Tweens::Fade(*image, i % 2 == 0 ? TargetAlpha : StartingAlpha, leg));
    seq.Target(*image);
}

void AnimateOutline::OnEnable() {
    auto* outline = GetComponent<engine::ui::Outline>();
    // Destroying is deferred to the end of the frame, so this hook finishes first.
    if (!outline) return engine::Destroy(this);
    _outline = engine::Ref(outline);
}

void AnimateOutline::Start() {
    if (!_outline) return;
    MakeSequence()
        .Append(Tweens::OutlineAlpha(*_outline, _minimumAlpha, _timeToZoomIn))
        .Append(Tweens::OutlineAlpha(*_outline, _maximumAlpha, _timeToZoomOut))
        .Loops(-1)
        .Target(*_outline);
}

void AnimateScale::OnEnable() {
    _isEnabled = true;
    if (started_) Play();
}

void AnimateScale::Start() {
    started_ = true;
    if (_isEnabled) Play();
}

void AnimateScale::OnDisable() {
    _isEnabled = false;
    loop_.Kill();
}

void AnimateScale::Play() {
    loop_.Kill();
    engine::ui::Rect& r = engine::ui::RectOf(GetNode());
    auto toMin = Tweens::Scale(r, _minScale, _timeToMin);
    auto toMax = Tweens::Scale(r, _maxScale, _timeToMax);
    loop_ = _isReverse ? MakeSequence().Append(toMax).Append(toMin) : MakeSequence().Append(toMin).Append(toMax);
    loop_.Loops(-1).Target(r);
}

}  // namespace Vornak
