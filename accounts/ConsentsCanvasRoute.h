#pragma once
// "/Consent": the consents the player has given, loaded from the back end on
// every entry and after every withdrawal, each withdrawable after a question.
// Only the reply to the latest load makes rows, so overlapping loads never
// double them. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend/support/Singleton.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Color.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/core/IRouteable.h"

namespace Vornak {

class ConsentsCanvasRoute;

// One consent row.
class ConsentsController : public engine::Component {
public:
    std::string type;
    std::string id;
    engine::Ref<engine::ui::AnimatorBase> buttonSwitch;
    engine::Ref<engine::ui::Image> switchBackground;
    engine::Ref<engine::ui::Text> consentName;
    engine::ui::Color acceptConsentSwitch{0.204f, 0.780f, 0.349f, 1};
    engine::ui::Color removeConsentSwitch{0.5f, 0.5f, 0.5f, 1};
    // The screen that reloads after a withdrawal; set when the row is made.
    engine::Ref<ConsentsCanvasRoute> screen;

    static constexpr double kSwitchSeconds = 0.3;

    void OnInit(std::string consentId, std::string consentType, std::string name);
    void SwitchButtonClick();
    void RemoveConsent(std::string consentId, std::string consentType);

    // The question is open or the withdrawal is on its way.
    bool Busy() const { return busy_; }

private:
    void ShowGiven();
    void Decline();
    bool busy_ = false;
};

class ConsentsCanvasRoute : public Singleton<ConsentsCanvasRoute>, public IRouteable {
public:
    engine::Ref<engine::ui::Group> canvasGroup;
    engine::Ref<engine::ui::Text> consentTitle;
    engine::Ref<engine::ui::Text> goBack;
    engine::Ref<engine::Node> content;
    // Makes one row under `content`; its root carries a ConsentsController.
    engine::Template consentPrefab;

    static constexpr double kFade = 0.3;

    bool IsEntryValid() override { return true; }
    void OnLeaving() override;
    void Leave(std::function<void()> onLeave) override { onLeave(); }
    void OnEntering() override {}
    void Enter(RouteArgs obj) override;
    void OnEnter() override {}

    void GetConsents();
    void GoBack();

    // The rows of the latest list reply, in order.
    std::vector<ConsentsController*> Rows() const;

protected:
    void OnStarted() override;

private:
    void ClearRows();

    std::vector<engine::Ref<ConsentsController>> rows_;
    // Counts the loads; a reply carries the number of its load.
    std::uint64_t load_ = 0;
};

}  // namespace Vornak
