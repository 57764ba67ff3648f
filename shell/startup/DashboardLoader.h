#pragma once
// Start-up operation 4, the session loader. For now it is the flow's end:
// it shows "CHECKING PLAYER..", logs "Session loader entered." and succeeds;
// resuming or creating a session is built next. Also maps the device's system
// language to a language name, which the term lookups use.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "shell/startup/IWorkFlowOperation.h"

namespace Vornak {

class DashboardLoader : public IWorkFlowOperation {
public:
    explicit DashboardLoader(engine::Component& host) : host_(&host) {}

    // "pt-BR" for Portuguese, "en" for English, else "".
    static std::string GetSystemLanguage();

    engine::Routine Execute() override;
    bool WasSuccessfull() override { return true; }
    void OnBreak() override {}

private:
    engine::Ref<engine::Component> host_;
};

}  // namespace Vornak
