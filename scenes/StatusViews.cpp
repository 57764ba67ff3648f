/*
 * Builds two status views from the kit's pieces: a card reporting a missing connection and a
 * spinner panel that starts out invisible. The card's texts are fetched from LanguageManager while
 * it is built. The panel stays tied to a LoadingHandler, which receives its group and its empty
 * message text.
 */
#include "scenes/StatusViews.h"

#include "accounts/LoadingHandler.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"
#include "shell/services/LanguageManager.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;

Node& NoConnectionCard(const Kit& kit, Node& screen) {
    Node& card = kit.Card(screen, "Card", 984, 380);
    ui::RectOf(card).anchorOffset = {0, -190};
    kit.Icon(Kit::Band(card, "Icon", 40, 80), "wifi_off", Look::kIcon, Ink::Accent);
    kit.Write(Kit::Band(card, "Header", 132, 60, Look::kCardPadding), TextRole::Headline,
              LanguageManager::GetLocalTranslation("NoConnectionHeader"));
    kit.Write(Kit::Band(card, "Message", 212, 136, Look::kCardPadding), TextRole::Body,
              LanguageManager::GetLocalTranslation("NoConnectionBody"), Ink::Secondary,
              ui::Align::Top);
    return card;
}

void LoadingPanel(const Kit& kit, Node& panel, LoadingHandler& handler) {
    auto& group = panel.AddComponent<ui::Group>();
    group.alpha = 0;
    // Transparency alone would leave the unseen panel taking input, so showing it means restoring
    // both alpha and input.
    group.SetTakesInput(false);
    handler.LoadingCanvas = &group;
    ui::RectOf(kit.Spinner(panel, "Spinner", 96)).anchorOffset = {0, -160};
    handler.LoadingText = &kit.Write(Kit::Centred(panel, "Message", 960, 60, -280), TextRole::Body,
                                     "", Ink::Secondary);
}

}  // namespace Vornak::Scenes
