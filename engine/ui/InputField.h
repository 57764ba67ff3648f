#pragma once
// A one-line text entry. Selecting it starts editing (caret at the end); typed
// text goes in at the caret, filtered by the content type and cut at the
// character limit (counted in code points). Editing ends on Return, Escape or
// when the selection moves, and raises onEndEdit. Setting the text from code
// raises onValueChanged and then onEndEdit when the text changes.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

enum class ContentType {
    Standard,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin
};

class InputField : public Selectable,
                   public PointerClickHandler,
                   public KeyboardHandler,
                   public CancelHandler {
public:
    Ref<Text> textComponent;
    Ref<Text> placeholder;  // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: none
    char32_t asteriskChar = U'*';

    TieredEvent<const std::string&> onValueChanged;
    TieredEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool IsPassword() const {
        return contentType == ContentType::Password || contentType == ContentType::Pin;
    }

    bool IsFocused() const { return focused_; }
    // In code points from the start.
    int CaretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    // What the text view shows (asterisks in password mode).
    std::string DisplayText() const;

    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerClick(const PointerEvent&) override {}
    void OnKey(Key key) override;
    void OnTextInput(std::string_view utf8) override;
    void OnCancel() override { DeactivateInputField(); }

protected:
    void OnCreated() override;

private:
    bool Accepts(char32_t c, const std::u32string& current, int at) const;
    std::string Limited(std::string text) const;
    void Refresh();
    void Changed();

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
};

}  // namespace engine::ui
