#pragma once
// "/FullScreen": the landscape view a highlight's video is moved into. The
// holder is the object the banners find by its name, "FullScreen Holder".
#include <functional>

#include "backend/support/Singleton.h"
#include "engine/Ref.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"
#include "shell/core/IRouteable.h"

namespace Vornak {

class FullScreenRoute : public Singleton<FullScreenRoute, WhenMissing::SceneOnly>,
                        public IRouteable {
public:
    static constexpr double kFadeSeconds = 0.5;

    engine::Ref<engine::ui::Rect> holder;
    engine::Ref<engine::ui::Group> fullScreenCanvas;

    bool IsEntryValid() override { return true; }
    void OnLeaving() override;
    void Leave(std::function<void()> onLeave) override;
    void OnEntering() override {}
    // Takes no record; whatever is given is ignored.
    void Enter(RouteArgs obj) override;
    void OnEnter() override {}

protected:
    void OnStarted() override;
};

}  // namespace Vornak
