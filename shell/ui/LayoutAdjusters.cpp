/*
 * Computes layout values from screen size and device model, mostly in lifecycle hooks. The list
 * position, the grid cells and the notch offsets each stand alone and share no state.
 * ManualFrustomCulling works in stages: OnStarted stores the screen height, GetAllObjectTags fills
 * three parallel lists, and ToggleEntry then sets each group's alpha from its position.
 */
#include "shell/ui/LayoutAdjusters.h"

#include <algorithm>
#include <cmath>

#include "engine/Device.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Wait.h"

namespace Vornak {

// Listed widths return fixed values. Other sizes scale 550 by the cube of their aspect ratio
// relative to 9:16, so 1080x1920 gives 550 and 1080x2160 gives about 386.
float ScrollResolutionAdjuster::XFor(int w, int h) {
    switch (w) {
        case 1125:
            return 242;
        case 1440:
            return h == 2560 ? 550 : 311;
        case 1536:
            return 1200;
        case 2048:
            return 1215;
        default:
            break;
    }
    // A height of zero would divide by zero below.
    if (h <= 0) return 550;
    double ratio = (static_cast<double>(w) / h) / 0.5625;
    return static_cast<float>(550 * ratio * ratio * ratio);
}

void ScrollResolutionAdjuster::OnStarted() {
    if (listBankRectTransform)
        listBankRectTransform->anchorOffset = {
            XFor(engine::Screen::Width(), engine::Screen::Height()), 0};
}

void GridAdjuster::Adjust() {
    if (!trans || !grid) return;
    float w = trans->extraSize.x;
    int columns = numberOfCollums + (w > 1080 ? 1 : 0);
    // Spacing comes off every cell, not just the gaps between them. With width 1200, three collums
    // and spacing 20, the extra column makes four, so a cell is 300 - 20 = 280 wide.
    float cell = w / std::max(1, columns) - grid->spacing.x;
    grid->cellSize = {cell, cell * yToXRatio};
}

const std::vector<std::string> IPhoneXAdjuster::notchDevices = {
    "iPhone10,6", "iPhone11,8", "iPhone11,2", "iPhone10,3", "iPhone11,6"};

void IPhoneXAdjuster::OnCreated() {
    engine::ui::Rect& own = engine::ui::RectOf(GetNode());
    auto screen = engine::Screen::Get();
    engine::ui::Vec3 p = own.LocalPosition();
    if (screen.height > 0) p.y += screen.safeArea.y / static_cast<float>(screen.height);
    own.SetLocalPosition(p);
    std::string model = engine::Device::Current()->Model();
    // Either test is enough: a model missing from the list still counts when its screen is
    // 1125x2436.
    bool notch = std::find(notchDevices.begin(), notchDevices.end(), model) != notchDevices.end() ||
                 (screen.width == 1125 && screen.height == 2436);
    if (!notch) return;
    // The x amount is added to the position, while the top and bottom amounts replace the offsets.
    // Zero leaves that value alone.
    if (XDislocationAmount != 0) {
        p = own.LocalPosition();
        own.SetLocalPosition({p.x + XDislocationAmount, p.y, p.z});
    }
    if (!trans) return;
    if (topDislocationAmount != 0)
        trans->SetOffsetMax({trans->OffsetMax().x, static_cast<float>(topDislocationAmount)});
    if (bottomDislocationAmount != 0)
        trans->SetOffsetMin({trans->OffsetMin().x, static_cast<float>(bottomDislocationAmount)});
}

bool ManualFrustomCulling::Visible(float y, float h, float screenHeight) {
    // Both limits count as visible. With h 100 and a screen height of 1000, y from -50 to 1050 is
    // shown.
    return !(y > screenHeight + h / 2 || y < -h / 2);
}

void ManualFrustomCulling::OnStarted() {
    screenHeight = static_cast<float>(engine::Screen::Height());
}

void ManualFrustomCulling::ClearLists() {
    scrollRects.clear();
    canvasGroups.clear();
    rectTrans.clear();
}

void ManualFrustomCulling::GetAllObjectTags() {
    ClearLists();
    StartRoutine("collect", CollectAtEndOfFrame());
}

engine::Routine ManualFrustomCulling::CollectAtEndOfFrame() {
    // The lists stay empty until this wait ends, so a ToggleEntry call before then changes
    // nothing.
    co_await engine::Wait::EndOfFrame();
    for (engine::Node* n : GetRuntime().FindNodesWithTag("Frustom")) {
        scrollRects.push_back(engine::Ref(n));
        rectTrans.push_back(engine::Ref(engine::ui::RectOf(*n)));
        auto* g = n->GetComponent<engine::ui::Group>();
        // A node without a group still gets an empty slot, because ToggleEntry uses one index for
        // all the lists.
        canvasGroups.push_back(g ? engine::Ref(g) : engine::Ref<engine::ui::Group>());
    }
}

void ManualFrustomCulling::ToggleEntry() {
    for (std::size_t i = 0; i < rectTrans.size(); ++i) {
        if (!rectTrans[i] || !canvasGroups[i]) continue;
        float y = rectTrans[i]->WorldPosition().y;
        float h = rectTrans[i]->Height();
        canvasGroups[i]->alpha = Visible(y, h, screenHeight) ? 1.f : 0.f;
    }
}

}  // namespace Vornak
