#pragma once
// A text view that shows one term. It keeps its own text until the term
// dictionary is installed, then shows the term's translation; screens that
// change translationKey at run time call UpdateText afterwards.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

namespace Vornak {

class TranslationLoader : public engine::Component {
public:
    // The text view; its own node's when not set.
    engine::Ref<engine::ui::Text> textComponent;
    std::string translationKey;

    // Shows the translation of translationKey now; a failure is logged and
    // leaves the text as it was.
    void UpdateText();

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    void TakeOwnText();
    engine::Routine ShowWhenDictionaryIsIn();
};

}  // namespace Vornak
