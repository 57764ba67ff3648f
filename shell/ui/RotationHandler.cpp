/*
 * Drives a spinner from three sides: events announce each request, a fade changes the group's
 * alpha, and OnFrame advances the angle while _enabled is set. Enabling the component picks the
 * first request from EnableRotationOnEnable.
 */
#include "shell/ui/RotationHandler.h"

#include "engine/Node.h"
#include "engine/ui/Tweens.h"

namespace Vornak {

using engine::ui::Tweens;

void RotationHandler::OnEnabled() {
    // Looked up before the branch because both requests use the group.
    _canvasGroup = engine::Ref(GetComponent<engine::ui::Group>());
    if (EnableRotationOnEnable)
        EnableRotation();
    else
        DisableRotation();
}

void RotationHandler::OnDisabled() {
    DisableRotation();
}

void RotationHandler::EnableRotation() {
    OnRotationEnable.Invoke();
    // With no group there is no fade whose start could set the flag, so it is set here.
    if (!_canvasGroup) {
        _enabled = true;
        return;
    }
    engine::ui::Group& g = *_canvasGroup;
    Tweens::Fade(g, 1, 0.5)
        .Replacing()
        .OnStart([self = engine::Ref(this)] {
            if (self) self->_enabled = true;
        })
        .OnComplete([&g] { g.blocksInput = true; });
}

void RotationHandler::EnableRotation(float speed, float x, float y, float z) {
    Speed = speed;
    Rotation = {x, y, z};
    EnableRotation();
}

void RotationHandler::DisableRotation() {
    OnRotationDisable.Invoke();
    if (!_canvasGroup) return;
    engine::ui::Group& g = *_canvasGroup;
    Tweens::Fade(g, 0, 0.5).Replacing().OnComplete([&g] { g.blocksInput = false; });
}

void RotationHandler::SetAlpha(float value) {
    if (_canvasGroup) _canvasGroup->alpha = value;
}

void RotationHandler::OnFrame() {
    if (!_enabled) return;
    // The angle builds up by frame time: speed 90 and a delta of 0.02 add 1.8 degrees.
    Rotation.z += Speed * static_cast<float>(Time().delta);
    engine::ui::RectOf(GetNode()).localRotation = Rotation;
}

}  // namespace Vornak
