#pragma once
// Components that fit the layout to the screen: the list's x by screen size,
// grid cells by width, notch devices, and hiding list entries off screen.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Group.h"
#include "engine/ui/Layout.h"

namespace Vornak {

class ScrollResolutionAdjuster : public engine::Component {
public:
    engine::Ref<engine::ui::Rect> listBankRectTransform;
    // The list's x for a screen of this many pixels.
    static float XFor(int width, int height);

protected:
    void OnStarted() override;
};

class GridAdjuster : public engine::Component {
public:
    engine::Ref<engine::ui::Rect> trans;
    engine::Ref<engine::ui::GridLayout> grid;
    int numberOfCollums = 3;
    float yToXRatio = 1;

    void Adjust();

protected:
    void OnEnabled() override { Adjust(); }
};

class IPhoneXAdjuster : public engine::Component {
public:
    engine::Ref<engine::ui::Rect> trans;
    int XDislocationAmount = 0, topDislocationAmount = 0, bottomDislocationAmount = 0;
    static const std::vector<std::string> notchDevices;

protected:
    void OnCreated() override;
};

class ManualFrustomCulling : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> scrollRects;
    std::vector<engine::Ref<engine::ui::Group>> canvasGroups;
    std::vector<engine::Ref<engine::ui::Rect>> rectTrans;
    float screenHeight = 0;

    void ClearLists();
    // Collects the objects tagged "Frustom" at the end of this frame.
    void GetAllObjectTags();
    void ToggleEntry();
    // Shown unless the centre is above screenHeight + h/2 or below -h/2.
    static bool Visible(float y, float h, float screenHeight);

protected:
    void OnStarted() override;

private:
    engine::Routine CollectAtEndOfFrame();
};

}  // namespace Vornak
