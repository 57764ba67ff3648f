#pragma once
// Small looping animations for decorations.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"

namespace Vornak {

// Turns about y at 100 degrees a second, from its angles at start.
class Rotate : public engine::Component {
protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    engine::ui::Vec3 angles_;
};

class AutoRotate : public engine::Component {
public:
    float AngularSpeed = 0;  // degrees per second about z

protected:
    void OnFrame() override;
};

// Fades its picture to TargetAlpha and back, twice, at AnimationTime alpha units per second.
class AnimateImageAlpha : public engine::Component {
public:
    float StartingAlpha = 1;
    float TargetAlpha = 0.25f;
    float AnimationTime = 1;

protected:
    void OnStarted() override;
};

// Pulses the outline on its node; without one it removes itself.
class AnimateOutline : public engine::Component {
public:
    double _timeToZoomIn = 1, _timeToZoomOut = 1;
    float _minimumAlpha = 0.25f, _maximumAlpha = 0.6f;
    engine::Ref<engine::ui::Outline> _outline;

protected:
    void OnEnabled() override;
    void OnStarted() override;
};

// Scales between two sizes for as long as it is enabled.
class AnimateScale : public engine::Component {
public:
    bool _isEnabled = true;
    bool _isReverse = false;
    float _maxScale = 1.1f, _minScale = 1;
    double _timeToMax = 0.5, _timeToMin = 0.5;

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    void Play();
    engine::ui::TweenHandle loop_;
    bool started_ = false;
};

}  // namespace Vornak
