#pragma once
// The campaign card of the home feed, 996 wide: the sponsor's description
// picture across its top, the sponsor's icon, the number of activities, the
// countdown to the end, the energy and the join button; and the pieces the
// consent screen shares with it.
#include <string>

#include "backend/images/ImageLoader.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

inline constexpr float kCampaignCardWidth = 996, kCampaignCardHeight = 640;

engine::Template CampaignCardTemplate();

// A remote picture filling `node`; until it comes, and when it does not,
// nothing is drawn over what lies under it.
ImageLoader& BannerPicture(engine::Node& node, bool preserveAspect);

// The energy that joining earns (a bolt and its amount) at the parent's lower
// left and the join button at its lower right, `inset` in from the edges; the
// button is drawn faint while it cannot be used.
struct JoinRow {
    engine::ui::Text* energy = nullptr;
    ButtonParts join;
};
JoinRow AddJoinRow(const Kit& kit, engine::Node& parent, float inset, TextRole energyRole,
                   std::string caption, float joinWidth);

// A button that cannot be used is drawn faint, whoever turned it off.
class DimWhenNotInteractable : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Group> group;

protected:
    void OnLateFrame() override;
};

// Puts one on the button's node.
void DimWhenNotInteractableOn(engine::ui::Button& button);

}  // namespace Vornak::Scenes
