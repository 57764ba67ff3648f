#pragma once
// Shows the start-up screens: the loading and offline screens keep their
// transparency and step text as plain values; this puts them on their groups
// and texts late in each frame, before layout and drawing.
#include "accounts/LoadingHandler.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "shell/startup/LoadingRouter.h"
#include "shell/startup/OfflineRoute.h"

namespace Vornak {

class StartupScreenView : public engine::Component {
public:
    engine::Ref<LoadingRouter> loadingRouter;
    engine::Ref<LoadingHandler> loadingHandler;
    engine::Ref<OfflineRoute> offlineRoute;
    engine::Ref<engine::ui::Group> loadingGroup;
    engine::Ref<engine::ui::Group> loadingPanelGroup;
    engine::Ref<engine::ui::Text> loadingText;
    engine::Ref<engine::ui::Group> offlineGroup;

protected:
    void RequiredReferences(engine::ReferenceCheck& c) const override;
    void LateUpdate() override;
};

}  // namespace Vornak
