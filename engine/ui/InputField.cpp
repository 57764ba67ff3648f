/*
 * Keeps one line of UTF-8 text with a caret counted in code points, and turns typed text and keys
 * into edits of it. An edit decodes the text to UTF-32, changes it at the caret, encodes it back
 * and ends in Changed, which updates the views and then raises onValueChanged. OnSelect and
 * OnDeselect switch the focused flag, and without it typed text and keys are ignored. Whatever
 * changes the text must also keep the caret between 0 and the number of code points, because the
 * edits index with it unchecked.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

}  // namespace

void InputField::OnCreated() {
    Selectable::OnCreated();
    Refresh();
}

// Cuts by code points, so a character of several bytes is kept or dropped whole. Text within the
// limit comes back byte for byte, without being encoded again.
std::string InputField::Limited(std::string text) const {
    if (characterLimit <= 0) return text;
    std::u32string cps = DecodeUtf8(text);
    if (cps.size() <= static_cast<std::size_t>(characterLimit)) return text;
    cps.resize(static_cast<std::size_t>(characterLimit));
    return EncodeUtf8(cps);
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = Limited(std::move(text));
    // While editing, the caret stays put unless the new text is too short for it: caret 5 with a
    // text of 3 code points becomes 3. Without focus it goes to the end.
    caret_ = std::min(caret_, static_cast<int>(CodePointCount(text_)));
    if (!focused_) caret_ = static_cast<int>(CodePointCount(text_));
    Refresh();
}

void InputField::SetText(std::string text) {
    // Compared after the limit is applied: with a limit of 3 and "abc" in place, setting "abcd"
    // raises no event.
    std::string old = text_;
    SetTextWithoutNotify(std::move(text));
    if (text_ == old) return;
    onValueChanged.Invoke(text_);
    onEndEdit.Invoke(text_);
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(CodePointCount(text_)));
}

std::string InputField::DisplayText() const {
    if (!IsPassword()) return text_;
    // One mark per code point, so a caret position means the same in the shown text as in the real
    // one.
    return EncodeUtf8(std::u32string(CodePointCount(text_), asteriskChar));
}

void InputField::Refresh() {
    if (textComponent) textComponent->SetText(DisplayText());
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

// A field that is already selected starts editing through OnSelect directly, which does nothing if
// editing is under way.
void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    UiSystem& ui = UiSystem::Of(GetRuntime());
    if (ui.Selected() != this)
        ui.Select(this);
    else
        OnSelect();
}

void InputField::DeactivateInputField() {
    UiSystem& ui = UiSystem::Of(GetRuntime());
    if (ui.Selected() == this)
        ui.ClearSelection();
    else
        OnDeselect();
}

void InputField::OnSelect() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    caret_ = static_cast<int>(CodePointCount(text_));
}

void InputField::OnDeselect() {
    // Together with clearing the flag before the event, this lets one editing session raise
    // onEndEdit here just once, even if a listener deactivates the field again.
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

bool InputField::Accepts(char32_t c, const std::u32string& cur, int at) const {
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::IntegerNumber:
            // A minus goes in only at the very front and only once: "-5" can be typed, but in "5-"
            // the minus is dropped.
            return IsDigit(c) || (c == U'-' && at == 0 && cur.find(U'-') == std::u32string::npos);
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == U'-' && at == 0 && cur.find(U'-') == std::u32string::npos) ||
                   (c == U'.' && cur.find(U'.') == std::u32string::npos);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            // Code points above 0x7F pass without a check that they are letters, so names in other
            // scripts can be typed.
            return !IsDigit(c) &&
                   (c > 0x7F || IsAsciiLetter(c) || c == U' ' || c == U'\'' || c == U'-');
        case ContentType::EmailAddress:
            return c != U' ' && c < 0x7F;
    }
    return true;
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_ || !IsInteractable()) return;
    std::u32string cur = DecodeUtf8(text_);
    bool changed = false;
    // Each character is tested against the text as it stands after the ones before it. Typing
    // "1.2.3" at once into an empty decimal field gives "1.23", since the second point is refused.
    for (char32_t c : DecodeUtf8(utf8)) {
        if (characterLimit > 0 && cur.size() >= static_cast<std::size_t>(characterLimit)) break;
        if (!Accepts(c, cur, caret_)) continue;
        cur.insert(cur.begin() + caret_, c);
        ++caret_;
        changed = true;
    }
    // One event for the whole input, however many characters went in, and none if all were
    // refused.
    if (changed) {
        text_ = EncodeUtf8(cur);
        Changed();
    }
}

void InputField::OnKey(Key key) {
    if (!focused_) return;
    std::u32string cur = DecodeUtf8(text_);
    int n = static_cast<int>(cur.size());
    switch (key) {
        case Key::Return:
            DeactivateInputField();
            return;
        case Key::Backspace:
            if (caret_ > 0 && IsInteractable()) {
                // The caret steps back first and then names the character to erase: from caret 3,
                // index 2 goes and the caret stays at 2.
                cur.erase(cur.begin() + --caret_);
                text_ = EncodeUtf8(cur);
                Changed();
            }
            return;
        case Key::Delete:
            if (caret_ < n && IsInteractable()) {
                cur.erase(cur.begin() + caret_);
                text_ = EncodeUtf8(cur);
                Changed();
            }
            return;
        case Key::Left:
            caret_ = std::max(0, caret_ - 1);
            return;
        case Key::Right:
            caret_ = std::min(n, caret_ + 1);
            return;
        case Key::Home:
            caret_ = 0;
            return;
        case Key::End:
            caret_ = n;
            return;
        default:
            return;
    }
}

// The views are updated before the event, so a listener finds them showing the new text.
void InputField::Changed() {
    Refresh();
    onValueChanged.Invoke(text_);
}

}  // namespace engine::ui
