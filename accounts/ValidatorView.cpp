/*
 * Runs the validator popup from opening to answer. Show stores the model and fades the canvas in;
 * Populate fills the texts and fields as that fade starts, and input and the background pulse
 * begin when it completes. A finished entry passes from the field view to OnInputFinish, which
 * enables or disables the confirm button. OnValidatorExit hands the result and a close callback to
 * the model's listeners, and CloseInterface clears everything once the canvas has faded out.
 * Callbacks hold a Ref to the view and test it, since tweens and events may arrive after the view
 * is gone.
 */
#include "accounts/ValidatorView.h"

#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Validator::Models::ValidatorInput;
using Validator::Models::ValidatorModel;

// The model keeps terms and translates them on each call, so the popup shows the language in force
// when it is filled.
std::string ValidatorInput::PlaceholderText() const {
    return LanguageManager::GetTranslation(_placeholderText);
}

std::string ValidatorModel::ValidatorInstruction() const {
    return LanguageManager::GetTranslation(_validatorInstruction);
}

std::string ValidatorModel::ValidatorTitle() const {
    return LanguageManager::GetTranslation(_validatorTitle);
}

void ValidatorFieldView::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("_inputField", _inputField);
}

// Call once per view: each call adds two more listeners to the input field. The callback runs when
// editing ends, not on each keystroke.
void ValidatorFieldView::CreateField(const ValidatorInput& input,
                                     std::function<void(const std::string&)> onFinish) {
    _validatorInput = input;
    _onFinish = std::move(onFinish);
    std::string placeholder = input.PlaceholderText();
    if (ui::Text* text = _placeholder.Get()) text->SetText(placeholder);
    GetNode().SetName("[Field] " + placeholder);
    // Without an input field the placeholder and node name are still set, but nothing is listened
    // to.
    ui::InputField* field = _inputField.Get();
    if (!field) return;
    field->contentType = input.ContentType;
    engine::Ref<ValidatorFieldView> self(this);
    field->onValueChanged.AddListener([self](const std::string& text) {
        if (self) self->OnValueChanged(text);
    });
    field->onEndEdit.AddListener([self](const std::string& text) {
        if (self) self->OnFinish(text);
    });
}

// A changed text voids an earlier verification.
void ValidatorFieldView::OnValueChanged(const std::string&) {
    Verified = false;
}

void ValidatorFieldView::OnFinish(const std::string& text) {
    if (_onFinish) _onFinish(text);
}

void ValidatorView::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("_canvas", _canvas);
    check.Require("_content", _content);
    check.Require("_confirmationButton", _confirmationButton);
    check.Require("ValidatorTitle", ValidatorTitle);
    check.Require("ValidatorInstruction", ValidatorInstruction);
    // The template is a function, not a Ref, so its presence is passed as a bool. The confirm
    // label and the background are not required; the code below copes without them.
    check.Require("_validatorField", static_cast<bool>(_validatorField));
}

// Moves the label's alpha to 1 or 0.5 and sets the button to match. With a duration the button
// changes only when the fade completes; without a label there is nothing to fade, so both are set
// at once.
void ValidatorView::SetConfirmEnabled(bool enabled, double duration) {
    ui::Button* button = _confirmationButton.Get();
    ui::Text* label = _confirmationLabel.Get();
    if (!label || duration <= 0) {
        if (label) label->color = label->color.WithAlpha(enabled ? 1.f : 0.5f);
        if (button) button->interactable = enabled;
        return;
    }
    // The button is captured as a Ref because it may be destroyed before the fade ends.
    ui::Tweens::Fade(*label, enabled ? 1.f : 0.5f, duration)
        .Replacing()
        .OnComplete([button = engine::Ref(button), enabled] {
            if (button) button->interactable = enabled;
        });
}

void ValidatorView::Show(ValidatorModel model) {
    // One model at a time: a call while the popup is open, or still fading out, is dropped and its
    // model is not kept.
    if (_isActive) return;
    _isActive = true;
    // Duration 0 takes effect at once, so the popup does not open with the button left enabled by
    // an earlier model.
    SetConfirmEnabled(false, 0);
    _validator = std::move(model);
    ui::Group* canvas = _canvas.Get();
    if (!canvas) return;
    engine::Ref<ValidatorView> self(this);
    ui::Tweens::Fade(*canvas, 1, kFade)
        .Replacing()
        .OnStart([self] {
            if (self) self->Populate();
        })
        .OnComplete([self] {
            if (!self) return;
            // Input is accepted only once the popup is fully visible.
            if (ui::Group* shown = self->_canvas.Get()) shown->SetTakesInput(true);
            self->Pulse(true);
        });
}

void ValidatorView::Populate() {
    if (!_validator) return;
    if (ui::Text* title = ValidatorTitle.Get()) title->SetText(_validator->ValidatorTitle());
    if (ui::Text* text = ValidatorInstruction.Get())
        text->SetText(_validator->ValidatorInstruction());
    if (ui::Button* button = _confirmationButton.Get()) button->interactable = false;
    engine::Node* parent = _content.Get();
    // Without a parent or a template the texts are shown but no fields are made.
    if (!parent || !_validatorField) return;
    engine::Ref<ValidatorView> self(this);
    for (const ValidatorInput& input : _validator->ContentToVerify) {
        ValidatorFieldView& view = _validatorField(*parent);
        view.CreateField(input, [self](const std::string& text) {
            if (self) self->OnInputFinish(text);
        });
        // Kept in the model's order: OnValidatorExit reads the first one, and CloseInterface
        // destroys them all.
        _fields.emplace_back(&view);
    }
}

// Each leg starts the opposite one when it completes: with the defaults, one second up to alpha 1,
// then one second down to 0.6. The conditions are tested again before each leg, so the chain ends
// by itself once the popup is inactive.
void ValidatorView::Pulse(bool up) {
    ui::Graphic* background = _popupBackground.Get();
    if (!_isAnimationActive || !background || !_isActive) return;
    engine::Ref<ValidatorView> self(this);
    ui::Tweens::Fade(*background, up ? _alphaMax : _alphaMin, up ? _timeToFadeIn : _timeToFadeOut)
        .Replacing()
        .OnComplete([self, up] {
            if (self) self->Pulse(!up);
        });
}

// The text of the field finished last decides; an empty one disables confirming again.
void ValidatorView::OnInputFinish(const std::string& text) {
    SetConfirmEnabled(!text.empty(), kFade);
}

void ValidatorView::OnValidatorExit(bool confirmed) {
    // No model means nothing was asked or the popup has already closed, so the press is ignored.
    if (!_validator) return;
    // Stays a cancel unless confirmed; typed text is read only on confirmation, and only from the
    // first field.
    ValidatorResult result = ValidatorResult::Cancel();
    if (confirmed) {
        std::string text;
        if (!_fields.empty() && _fields.front())
            if (ui::InputField* field = _fields.front()->GetCurrentField()) text = field->GetText();
        result = ValidatorResult::Entry(std::move(text));
    }
    // The model's event outlives a close that a listener asks for.
    std::shared_ptr<Validator::Models::OnValidationFinish> finish = _validator->OnFinish;
    engine::Ref<ValidatorView> self(this);
    std::function<void()> close = [self] {
        if (self) self->CloseInterface();
    };
    // The popup does not close here. It stays open until a listener calls close, which may happen
    // later, for example after a check of the entry.
    finish->Invoke(result, close);
}

void ValidatorView::CloseInterface() {
    ui::Group* canvas = _canvas.Get();
    if (!canvas) return;
    engine::Ref<ValidatorView> self(this);
    // Cleared on completion so the content stays visible during the fade. Resetting _isActive lets
    // Show accept the next model and stops the pulse at its next leg.
    ui::Tweens::Fade(*canvas, 0, kFade).Replacing().OnComplete([self] {
        if (!self) return;
        self->_validator.reset();
        for (auto& field : self->_fields)
            if (field) engine::Destroy(&field->GetNode());
        self->_fields.clear();
        self->_isActive = false;
        if (ui::Button* button = self->_confirmationButton.Get()) button->interactable = false;
        if (ui::Group* hidden = self->_canvas.Get()) hidden->SetTakesInput(false);
    });
}

}  // namespace Vornak
