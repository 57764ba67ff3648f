#pragma once
// The loading panel of the authentication screens, which the start-up screen
// also uses for its step messages. SetLoading fades the panel in (or out) and,
// once the fade ends, shows the built-in text of the message key.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"

namespace Vornak {

class LoadingHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Group> LoadingCanvas;
    engine::Ref<engine::ui::Text> LoadingText;
    bool CurrentStatus = false;
    float EaseInSpeed = 0.3f;
    float EaseOutSpeed = 0.3f;

    void SetLoading(bool status, std::string messageKey);

protected:
    void RequiredReferences(engine::ReferenceCheck& c) const override;
};

}  // namespace Vornak
