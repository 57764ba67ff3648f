#pragma once
// A spinner that fades in while it turns and fades out when stopped.
#include "engine/Event.h"
#include "engine/ui/Group.h"

namespace Vornak {

class RotationHandler : public engine::Component {
public:
    engine::ui::Vec3 Rotation;  // degrees
    float Speed = 0;            // degrees per second about z
    bool EnableRotationOnEnable = false;
    engine::Event<> OnRotationEnable{"OnRotationEnable"};
    engine::Event<> OnRotationDisable{"OnRotationDisable"};

    void EnableRotation();
    void EnableRotation(float speed, float x, float y, float z);
    void DisableRotation();
    void SetAlpha(float value);
    bool Rotating() const { return _enabled; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    engine::Ref<engine::ui::Group> _canvasGroup;
    bool _enabled = false;
};

}  // namespace Vornak
