#pragma once
// The options of a question card: one option per target of the question (a
// text or a competitor), one selected at a time, and the answer record the
// card sends. The module sends nothing itself: it tells the card that a choice
// was made, and the card reads thisAnswer when it sends. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/entities/Answer.h"
#include "backend/entities/Question.h"
#include "backend/images/ImageLoader.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/Color.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace Vornak {

class OptionSlice : public engine::Component {
public:
    using TargetPtr = std::shared_ptr<Entities::Abstraction::Target>;

    static constexpr double kSelectSeconds = 0.2;

    // The option's index and target; bound by the module.
    std::function<void(int, TargetPtr)> OptionSelected;

    // ---- set in the template
    engine::Ref<engine::ui::Rect> optionImageTransform;
    engine::Ref<engine::ui::Text> optionNameText;
    engine::Ref<engine::ui::Image> optionBackSlice;
    engine::Ref<ImageLoader> optionImageLoader;
    engine::Ref<engine::Node> checkedCenter;
    engine::Ref<engine::ui::Button> optionButton;
    engine::ui::Color unselectedColor, selectedColor;
    engine::ui::Vec2 imageNeutralSize{160, 160}, imageLargerSize{180, 180};

    bool isSelected = false;
    int thisOptionIndex = 0;
    TargetPtr thisTarget;

    void SetupOption(const std::string& optionNameKey, const std::string& imageURL, int index,
                     TargetPtr target);
    // "click", then OptionSelected.
    void OnButtonClick();
    void SetSelected();
    void SetUnselected();
};

class MultipleChoiceAnswer : public engine::Component {
public:
    using Question = Entities::Abstraction::Question;
    using Target = Entities::Abstraction::Target;
    using TargetPtr = std::shared_ptr<Target>;
    using Answer = Entities::Answers::MultipleChoiceQuestionAnswer;

    // Bound by the host card to its main-button check.
    std::function<void()> CheckMainButton;
    // Declared by the design and not used.
    std::function<void(std::shared_ptr<Answer>)> SendAnswer;
    std::string playerChoice;

    // ---- set in the template
    engine::Template optionPrefab;
    engine::Ref<engine::Node> targetContentRect;

    // In the order of the question's targets.
    std::vector<engine::Ref<OptionSlice>> optionSlicesScripts;
    std::shared_ptr<Answer> thisAnswer;
    // The kind of the last target set up.
    Entities::Enums::TargetType thisTargetsType = Entities::Enums::TargetType::Text;

    // One option per target; a new answer record of type 3 with no identifier.
    void SetupMultipleChoiceModule(const Question& question);
    // Selects option `choice` (unselecting the one before); with a text or
    // competitor target, its identifier (by the target's own kind) becomes the
    // answer's. Choosing the selected one does nothing.
    void SetChoice(int choice, const TargetPtr& target);
    // Unselects every option; the answer's identifier stays as it was.
    void SetAllUnchek();
    void SetAllOptionsStatus(bool status);
    void SetOldChoice(const std::string& targetIdentifier);

    // A target's identifier by its own kind: a competitor's _id, a text's
    // Identifier; empty for any other kind.
    static std::string IdentifierOf(const Target& target);

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;
};

}  // namespace Vornak
