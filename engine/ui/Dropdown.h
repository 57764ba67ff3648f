#pragma once
// A dropdown: options with a text and a picture, the chosen value, a caption
// that shows it, and a list that opens on a click and closes on a choice or
// on cancel (Escape, or Hide). Values are clamped to the options; a value of
// -1 with options present becomes 0 and raises onValueChanged.
#include <memory>
#include <string>
#include <vector>

#include "engine/Template.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

struct DropdownOption {
    std::string text;
    std::shared_ptr<engine::Sprite> image;
};

// The parts of one list row, set by the row's builder.
class DropdownItem : public Component {
public:
    Ref<Text> text;
    Ref<Image> image;
    Ref<Graphic> checkmark;  // shown on the chosen row
};

class Dropdown : public Selectable, public PointerClickHandler, public CancelHandler {
public:
    Ref<Text> captionText;
    Ref<Image> captionImage;
    // The list's node (inactive while hidden) and where its rows go.
    Ref<Node> list;
    Ref<Node> listContent;
    // Builds one row with a DropdownItem on it; rows are rebuilt at each Show.
    Template itemBuilder;

    TieredEvent<int> onValueChanged;
    TieredEvent<> onCancel;

    const std::vector<DropdownOption>& Options() const { return options_; }
    void AddOptions(const std::vector<DropdownOption>& options);
    void AddOptions(const std::vector<std::string>& texts);
    void SetOptions(std::vector<DropdownOption> options);
    void ClearOptions();

    int Value() const { return value_; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void RefreshShownValue();

    bool IsListShown() const { return shown_; }
    void Show();
    void Hide();
    // What a click on row `index` of the open list does.
    void Choose(int index);

    void OnPointerClick(const PointerEvent&) override;
    void OnCancel() override;

protected:
    void OnCreated() override;

private:
    void AfterOptionsChanged();
    void DestroyRows();
    std::vector<DropdownOption> options_;
    std::vector<Ref<Node>> rows_;
    int value_ = 0;
    bool shown_ = false;
};

}  // namespace engine::ui
