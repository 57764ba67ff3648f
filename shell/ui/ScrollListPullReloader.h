#pragma once
// Pull-to-refresh for a scroll list: pulling the content down fills the
// indicator's ring; letting go past the indicator's height shows the spinning
// indicator at the top of the list and raises OnReloadPull with a callback
// that ends the reload (the indicator stays LoadingYieldTime seconds more).
#include <functional>

#include "engine/Event.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace Vornak {

class ScrollListPullReloader : public engine::Component {
public:
    double LoadingYieldTime = 1;
    engine::Ref<engine::ui::ScrollView> scrollToReload;
    engine::Ref<engine::ui::Rect> PullReloadRect;
    engine::Ref<engine::ui::LayoutElement> PullReloadLayoutElement;
    engine::Ref<engine::ui::Image> loadRingImage;
    engine::Ref<engine::ui::AnimatorBase> loadRingAnim;
    engine::Event<std::function<void()>> OnReloadPull{"OnReloadPull"};

    bool Updating() const { return updating; }
    void DisableIcon();
    void EnableIcon();
    void OnReloadListFinished();

protected:
    void RequiredReferences(engine::ReferenceCheck& c) const override;
    void OnEnabled() override;

private:
    void OnDrag();
    void OnEndDrag();
    float PullHeight() const;
    engine::Routine HideAfterYield();

    engine::Ref<engine::ui::Rect> content;
    bool updating = false;
    bool listening_ = false;
};

}  // namespace Vornak
