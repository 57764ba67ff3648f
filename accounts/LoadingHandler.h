#pragma once
// The loading panel of the authentication screens, which the start-up screen
// also uses for its step messages. SetLoading fades the panel in (or out) and,
// once the fade ends, shows the built-in text of the message key.
#include <string>

#include "engine/Component.h"

namespace Vornak {

class LoadingHandler : public engine::Component {
public:
    float LoadingCanvas = 0;  // the panel's transparency
    std::string LoadingText;
    bool CurrentStatus = false;
    float EaseInSpeed = 0.3f;
    float EaseOutSpeed = 0.3f;

    void SetLoading(bool status, std::string messageKey);
};

}  // namespace Vornak
