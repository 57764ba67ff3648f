/*
 * Keeps a chosen index in step with a changing option list and shows it in the caption. Edits to
 * the options end in a caption refresh, most of them by way of AfterOptionsChanged, which may move
 * the value and notify. Opening the list builds one row per option, and a row's button leads back
 * through Choose, which closes the list and sets the value.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Controls.h"

namespace engine::ui {

void Dropdown::OnCreated() {
    Selectable::OnCreated();
    if (list) list->SetActive(false);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    AfterOptionsChanged();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options_.push_back({t, nullptr});
    AfterOptionsChanged();
}

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    options_ = std::move(options);
    AfterOptionsChanged();
}

void Dropdown::ClearOptions() {
    // The value is kept, so options added later can restore the same choice if the index still
    // fits.
    options_.clear();
    RefreshShownValue();
}

void Dropdown::AfterOptionsChanged() {
    // The first options after "nothing chosen" select row 0 and notify.
    if (value_ < 0 && !options_.empty()) {
        SetValue(0);
        return;
    }
    // The cast keeps the comparison signed. With value 4 and three options left this selects 2;
    // with none left it selects -1, which the empty case of SetValueWithoutNotify stores as is.
    if (value_ >= static_cast<int>(options_.size())) {
        SetValue(static_cast<int>(options_.size()) - 1);
        return;
    }
    RefreshShownValue();
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = options_.empty() ? value : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    int old = value_;
    SetValueWithoutNotify(value);
    // -1 means nothing chosen: with options present it lands on 0, which counts as a change.
    if (value_ != old || (value < 0 && !options_.empty())) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    // The value can be out of range while there are no options; the caption is then blank and its
    // image disabled.
    bool has = value_ >= 0 && value_ < static_cast<int>(options_.size());
    if (captionText)
        captionText->SetText(has ? options_[static_cast<std::size_t>(value_)].text : std::string());
    if (captionImage) {
        captionImage->sprite = has ? options_[static_cast<std::size_t>(value_)].image : nullptr;
        captionImage->SetEnabled(captionImage->sprite != nullptr);
    }
}

void Dropdown::DestroyRows() {
    for (auto& r : rows_) Destroy(r);
    rows_.clear();
}

void Dropdown::Show() {
    if (shown_ || !IsInteractable()) return;
    shown_ = true;
    if (list) list->SetActive(true);
    // Rows are made afresh here only, so options changed while the list is open do not appear in
    // it until it is next shown.
    DestroyRows();
    Node* parent = listContent ? listContent.Get() : list.Get();
    // Without a parent or a builder the dropdown still counts as shown, so Hide works as usual.
    if (!parent || !itemBuilder) return;
    for (std::size_t i = 0; i < options_.size(); ++i) {
        Node& row = Instantiate(itemBuilder, *parent);
        rows_.push_back(Ref(row));
        if (auto* item = row.GetComponent<DropdownItem>()) {
            if (item->text) item->text->SetText(options_[i].text);
            if (item->image) item->image->sprite = options_[i].image;
            if (item->checkmark) item->checkmark->SetEnabled(static_cast<int>(i) == value_);
        }
        // The index is captured by value, and the Ref lets the listener do nothing once the
        // dropdown is gone.
        if (auto* button = row.FindInSubtree<Button>())
            button->onClick.AddListener([self = Ref(this), i] {
                if (self) self->Choose(static_cast<int>(i));
            });
    }
}

void Dropdown::Hide() {
    if (!shown_) return;
    shown_ = false;
    DestroyRows();
    if (list) list->SetActive(false);
}

void Dropdown::Choose(int index) {
    // Closing comes first, so onValueChanged listeners find the list hidden and may open it again.
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    // Closing does not depend on being interactable; only Show checks that.
    if (shown_)
        Hide();
    else
        Show();
}

void Dropdown::OnCancel() {
    // Hide does nothing on a closed list, but onCancel is raised either way.
    Hide();
    onCancel.Invoke();
}

}  // namespace engine::ui
