#pragma once
// One-job components: a toggle's marker, a separator's text, copying a code,
// clearing a container, and a dropdown that hides itself on cancel.
#include <memory>
#include <string>

#include "engine/ui/Controls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vornak {

class ToggleManager : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> filledImage, emptyImage;
    engine::Ref<engine::ui::Image> markerImage;
    engine::Ref<engine::ui::Toggle> thisToggle;

    void ChangeMarkerImage();

protected:
    void OnCreated() override;
};

class TopSeparator : public engine::Component {
public:
    engine::Ref<engine::ui::Text> topSeparatorText;
    void SetTopSeperatorText(const std::string& text) {
        if (topSeparatorText) topSeparatorText->SetText(text);
    }
};

class CopyText : public engine::Component {
public:
    engine::Ref<engine::ui::Text> code;
    void CopyToClipboard();
};

class DestroyAllChildren : public engine::Component {
public:
    void ForceDestroy();

protected:
    void OnDisabled() override { ForceDestroy(); }
};

class MyDropdown : public engine::ui::Dropdown {
public:
    void OnCancel() override;
};

}  // namespace Vornak
