#pragma once
// Stands in for the feed's change detection until the home feed is built:
// on every dashboard-set event, a current dashboard with an entry whose _id
// the previous one lacks offers the update-home prompt. It listens for as long
// as it lives.
#include "engine/Component.h"
#include "engine/Event.h"
#include "shell/core/DashboardManager.h"

namespace Vornak {

class NewEntryPromptStandIn : public engine::Component {
public:
    static bool HasNewEntry(const DashboardManager::DashboardPtr& previous,
                            const DashboardManager::DashboardPtr& current);

protected:
    void OnCreated() override;

private:
    engine::ScopedConnection listening_;
};

}  // namespace Vornak
