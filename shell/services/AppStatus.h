#pragma once
// One panel of the status overlay: its kind and its group. Showing activates
// it and fades it in over 0.1 s; hiding fades it out and then deactivates it.
// Showing it again during the fade-out cancels the fade-out, so a panel whose
// status counts as shown is never switched off under it.
#include "backend/entities/Competitor.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Group.h"
#include "shell/services/AppStatusType.h"

namespace Vornak {

class AppStatus : public engine::Component {
public:
    static constexpr double kFadeSeconds = 0.1;

    AppStatusType Type = AppStatusType::Loading;
    engine::Ref<engine::ui::Group> Group;

    // With a sport, the panel's loading views show that sport's (when it has them).
    void Show(const Entities::Sport* sport = nullptr);
    void Hide();

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override {
        check.Require("Group", Group);
    }
};

const char* ToString(AppStatusType type);

}  // namespace Vornak
