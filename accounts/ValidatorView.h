#pragma once
// The validator popup: asks for one more entry (the current password before an
// e-mail change, or a new password a second time). It shows one model at a
// time; the close button reports a cancel of its own, so no typed text can
// stand for one. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/support/Singleton.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Group.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Vornak {

// What the popup ends with: the entry, or a cancel.
struct ValidatorResult {
    bool cancelled = false;
    std::string text;

    static ValidatorResult Cancel() { return {true, {}}; }
    static ValidatorResult Entry(std::string text) { return {false, std::move(text)}; }
};

namespace Validator::Models {

struct ValidatorInput {
    std::string _placeholderText;  // a term
    engine::ui::ContentType ContentType = engine::ui::ContentType::Standard;
    std::string PlaceholderText() const;
};

// The popup's answer and the callback that closes it.
using OnValidationFinish = engine::Event<const ValidatorResult&, const std::function<void()>&>;

struct ValidatorModel {
    std::string _validatorInstruction;  // terms
    std::string _validatorTitle;
    std::vector<ValidatorInput> ContentToVerify;
    std::shared_ptr<OnValidationFinish> OnFinish =
        std::make_shared<OnValidationFinish>("OnValidationFinish");
    bool CheckDatabase = false;

    std::string ValidatorInstruction() const;
    std::string ValidatorTitle() const;
};

}  // namespace Validator::Models

// One entry of the popup.
class ValidatorFieldView : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _placeholder;
    engine::Ref<engine::ui::InputField> _inputField;
    bool Verified = false;

    void CreateField(const Validator::Models::ValidatorInput& input,
                     std::function<void(const std::string&)> onFinish);
    engine::ui::InputField* GetCurrentField() const { return _inputField.Get(); }
    void OnValueChanged(const std::string& text);
    void OnFinish(const std::string& text);

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    Validator::Models::ValidatorInput _validatorInput;
    std::function<void(const std::string&)> _onFinish;
};

class ValidatorView : public engine::Component {
public:
    // Makes one field view under `parent`.
    using FieldTemplate = std::function<ValidatorFieldView&(engine::Node& parent)>;

    engine::Ref<engine::ui::Group> _canvas;
    engine::Ref<engine::Node> _content;
    engine::Ref<engine::ui::Button> _confirmationButton;
    engine::Ref<engine::ui::Text> _confirmationLabel;
    engine::Ref<engine::ui::Graphic> _popupBackground;  // may be absent
    engine::Ref<engine::ui::Text> ValidatorTitle, ValidatorInstruction;
    FieldTemplate _validatorField;
    bool _isAnimationActive = true;
    double _timeToFadeIn = 1;
    double _timeToFadeOut = 1;
    float _alphaMax = 1;
    float _alphaMin = 0.6f;

    static constexpr double kFade = 0.5;

    void Show(Validator::Models::ValidatorModel model);
    // The confirm button (true) or the close button (false).
    void OnValidatorExit(bool confirmed);
    void CloseInterface();
    bool IsActive() const { return _isActive; }
    const std::vector<engine::Ref<ValidatorFieldView>>& Fields() const { return _fields; }

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    void Populate();
    void OnInputFinish(const std::string& text);
    void SetConfirmEnabled(bool enabled, double duration);
    void Pulse(bool up);

    std::optional<Validator::Models::ValidatorModel> _validator;
    std::vector<engine::Ref<ValidatorFieldView>> _fields;
    bool _isActive = false;
};

}  // namespace Vornak
