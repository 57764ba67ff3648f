/*
 * Lays a transparent, untouchable border over the screen and gives GameDayController the group and
 * the image it works with.
 */
#include "scenes/GameDayBlock.h"

#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "feed/GameDayController.h"
#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;

void AddGameDayBlock(engine::Node& screen) {
    Kit kit = Kit::Of(screen);
    engine::Node& overlay = Kit::Stretched(screen, "GameDayBorder");
    auto& group = overlay.AddComponent<ui::Group>();
    group.alpha = 0;
    group.SetTakesInput(false);
    // The theme's colour until a favourite colour is given.
    ui::Image& border = kit.Fill(overlay, Ink::Accent);
    // With a border width the image is used as a frame 24 thick, so the home stays visible inside
    // it.
    border.borderWidth = kGameDayBorderWidth;
    border.hitTestable = false;
    auto& controller = overlay.AddComponent<GameDayController>();
    controller.gameDayCanvasGroup = engine::Ref(group);
    controller.gameDayBorder = engine::Ref(border);
}

}  // namespace Vornak::Scenes
