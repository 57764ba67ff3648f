#pragma once
// The open and close of a menu popup canvas. While the canvas is enabled the
// app's screens and menu bars are faded out and let input through, so only
// the canvas takes taps. Its animator's "Close" clip ends with the event
// "DisablePopup", which switches the windows and then the canvas off.
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Group.h"

namespace Vornak {

class PopupCanvasAnim : public engine::Component {
public:
    static constexpr double kFadeSeconds = 0.2;

    // Scene references.
    std::vector<engine::Ref<engine::Node>> windows;
    engine::Ref<engine::ui::Group> appSceensCanvasGroup, menuBarsCanvasGroup;

    // Fires "Close" and gives the app its screens back at once.
    void PopUpCloseAnim();
    void DisablePopup();

    // The component of type T on the first window that has one, or null.
    template <class T>
    T* GetWindow() const {
        for (const auto& window : windows)
            if (window)
                if (T* found = window->GetComponent<T>()) return found;
        return nullptr;
    }

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetScreens(float alpha, bool takeInput, bool fade);

    engine::Ref<engine::ui::AnimatorBase> popupAnim;
};

}  // namespace Vornak
