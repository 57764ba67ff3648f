#pragma once
// "/loading": each entry builds a fresh start-up flow (connectivity, version
// file, term dictionary, session loader), fades the screen in over 1 s and then
// runs it. SetLoadingMessage shows a step's built-in text while "/loading" is
// the current route, and does nothing elsewhere.
#include <memory>
#include <string>

#include "accounts/LoadingHandler.h"
#include "backend/support/Singleton.h"
#include "engine/Ref.h"
#include "engine/ui/Group.h"
#include "shell/core/IRouteable.h"
#include "shell/startup/WorkFlowManager.h"

namespace Vornak {

class LoadingRouter : public Singleton<LoadingRouter>, public IRouteable {
public:
    engine::Ref<engine::ui::Group> Loading;  // the screen's group
    engine::Ref<Vornak::LoadingHandler> LoadingHandler;

    static constexpr double kFadeIn = 1.0;
    static constexpr double kFadeOut = 0.5;

    void SetLoadingMessage(const std::string& message);

    bool IsEntryValid() override { return true; }
    void OnLeaving() override {}
    void Leave(std::function<void()> onLeave) override;
    void OnEntering() override {}
    void Enter(RouteArgs obj) override;
    void OnEnter() override {}

protected:
    void RequiredReferences(engine::ReferenceCheck& c) const override;

private:
    std::unique_ptr<System::WorkFlowManager> workFlow_;
    bool enteredOnce_ = false;
};

}  // namespace Vornak
