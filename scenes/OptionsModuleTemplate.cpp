/*
 * Builds the view of the option pickers, two columns side by side, and wires its parts into an
 * OptionsModule. The template makes the root, then has each column built in turn, and each column
 * gets its picker from SnapPicker, which also works on its own for a view outside this module. The
 * pickers start empty: the module receives the value template along with references to the names,
 * pickers, stylers and content rects.
 */
#include "scenes/OptionsModuleTemplate.h"

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PagedSnapView.h"
#include "engine/ui/Rect.h"
#include "prediction/OptionsModule.h"
#include "scenes/kit/Kit.h"
#include "shell/ui/ScrollSizeableElements.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

// The bands fill the module's 320 from the top: the name runs from 4 to 46, the picker from 48 to
// 318. A taller name or value needs a taller module.
constexpr float kNameTop = 4, kNameHeight = 42, kPickerTop = 48;
constexpr float kColumnInset = Look::kGap, kWellRadius = 24;
// The size the picker's emphasis gives a value that is not centred.
constexpr float kValueSize = 60;

// One value of a picker: its text, with the outline a picked value wears.
Node& OptionValue(Node& parent) {
    Kit kit = Kit::Of(parent);
    Node& node = parent.AddChild("Value");
    ui::Rect& rect = ui::RectOf(node);
    // Stretched across the content and hung from its top edge, so the width follows the parent
    // while the height stays fixed.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.pivot = {0.5f, 1};
    rect.extraSize = {0, kOptionValueHeight};
    ui::Text& text = kit.Write(node, TextRole::Body, "");
    // Comes after Write, so that it replaces the size the text role brings.
    text.fontSize = kValueSize;
    // A tap on a value chooses it.
    text.hitTestable = true;
    auto& outline = node.AddComponent<ui::Outline>();
    outline.outlineOffset = {3, -3};
    // A new value starts unpicked, so its outline is off.
    outline.SetEnabled(false);
    return node;
}

// What a column hands back, so that the template can store each reference in the module's slot for
// that side.
struct ColumnParts {
    Ref<ui::Group> group;
    Ref<ui::Text> name;
    Ref<ui::PagedSnapView> picker;
    Ref<ScrollSizeableElements> styler;
    Ref<ui::Rect> content;
};

// Column 0 is the left half of the module, column 1 the right half.
ColumnParts Column(const Kit& kit, Node& root, int index) {
    Node& column = root.AddChild(index == 0 ? "LeftOption" : "RightOption");
    ui::Rect& area = ui::RectOf(column);
    // Index 0 spans anchors 0 to 0.5 and index 1 spans 0.5 to 1, so each column is 498 of the
    // module's 996.
    float from = index * 0.5f;
    area.SetAnchors({from, 0}, {from + 0.5f, 1});
    area.extraSize = {0, 0};
    ColumnParts parts;
    parts.group = Ref(column.AddComponent<ui::Group>());

    Node& name = Kit::Band(column, "OptionName", kNameTop, kNameHeight, kColumnInset);
    parts.name = Ref(kit.Write(name, TextRole::Label, "", Ink::Secondary));

    Node& view = Kit::Band(column, "Picker", kPickerTop, kOptionPickerHeight, kColumnInset);
    SnapPickerParts picker = SnapPicker(kit, view, kOptionValueHeight);
    picker.picker->SetEnabled(false);  // until the module fills it
    parts.picker = picker.picker;
    parts.styler = picker.styler;
    parts.content = picker.content;
    return parts;
}

}  // namespace

SnapPickerParts SnapPicker(const Kit& kit, Node& view, float valueHeight) {
    const ThemeManager& theme = kit.Themes();
    // The well, with the centred row marked across it.
    kit.Fill(view, theme.Background, kWellRadius);
    // Clips the values that scroll past the well's edges; it works on children, so the content has
    // to sit under this view.
    view.AddComponent<ui::Mask>();
    Node& centre = Kit::Centred(view, "Centre", 0, valueHeight);
    // Replaces the centred anchors to run the bar across the full width, still at mid-height. It
    // ignores hits, so it can't take a tap meant for a value.
    ui::RectOf(centre).SetAnchors({0, 0.5f}, {1, 0.5f});
    kit.Fill(centre, theme.Secondary).hitTestable = false;

    auto& picker = view.AddComponent<ui::PagedSnapView>();
    picker.horizontal = false;
    picker.vertical = true;
    Node& content = view.AddChild("Content");
    ui::Rect& rect = ui::RectOf(content);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.pivot = {0.5f, 1};
    rect.extraSize = {0, 0};
    // With a value height of 90 the well is 270 high, and the top padding puts the first value at
    // 90 to 180, exactly the middle third.
    auto& layout = content.AddComponent<ui::VerticalLayout>();
    // A value's height above and below, so the first and the last can be centred.
    layout.padding = ui::Padding{0, 0, valueHeight, valueHeight};
    // Values take the content's width, but spare height is not shared out among them, which would
    // pull rows away from the marked centre.
    layout.childControlWidth = true;
    layout.childForceExpandWidth = true;
    layout.childForceExpandHeight = false;
    content.AddComponent<ui::FitToContent>().verticalFit = ui::FitToContent::Fit::PreferredSize;
    picker.content = Ref(rect);

    auto& styler = view.AddComponent<ScrollSizeableElements>();
    styler.scrollSnap = Ref(picker);
    // The page number is ignored, as the styler has its own reference to the picker. The captured
    // Ref is tested first, in case the styler is gone by then.
    picker.onPageChanged.AddSceneListener([styler = Ref(styler)](int) {
        if (styler) styler->SetBold();
    });
    return {Ref(picker), Ref(styler), Ref(rect)};
}

engine::Template OptionsModuleTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        Node& root = parent.AddChild("OptionsModule");
        ui::Rect& rect = ui::RectOf(root);
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rect.pivot = {0.5f, 1};
        rect.extraSize = {kOptionsModuleWidth, kOptionsModuleHeight};
        // Repeats the rect's size for a parent layout, so both must change together.
        auto& element = root.AddComponent<ui::LayoutElement>();
        element.preferredWidth = kOptionsModuleWidth;
        element.preferredHeight = kOptionsModuleHeight;

        auto& module = root.AddComponent<OptionsModule>();
        module.group = Ref(root.AddComponent<ui::Group>());
        module.elementScrollPrefab = OptionValue;
        module._selectionColor = kit.MaterialOf(Ink::Accent);
        module._unselectedColor = kit.MaterialOf(Ink::Primary);
        // The halves and the left or right choice fit two slots: an index of 2 would start at
        // anchor 1, past the module's right edge, and overwrite the right column's references.
        for (int i = 0; i < OptionsModule::kSlots; ++i) {
            ColumnParts parts = Column(kit, root, i);
            module.optionsNamesText[i] = parts.name;
            module.optionsScrolls[i] = parts.picker;
            module.sizeableScrollScripts[i] = parts.styler;
            (i == 0 ? module.leftOptionGroup : module.rightOptionGroup) = parts.group;
            (i == 0 ? module.leftScrollSnapContentRect : module.rightScrollSnapContentRect) =
                parts.content;
        }
        return root;
    };
}

}  // namespace Vornak::Scenes
