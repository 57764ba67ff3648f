#pragma once
// The boot scene's component: loads "Main" in place of the boot scene, which
// goes away with it once the load completes.
#include "engine/Component.h"
#include "engine/SceneManager.h"

namespace Vornak {

class InitialLoading : public engine::Component {
public:
    engine::SceneOperation async;

protected:
    void OnStarted() override;

private:
    engine::Routine LoadMain();
};

}  // namespace Vornak
