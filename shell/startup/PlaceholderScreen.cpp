/*
 * Finds the placeholder that already carries a name or creates a hidden node for it, so repeated
 * calls with one name share one screen.
 */
#include "shell/startup/PlaceholderScreen.h"

#include "engine/Node.h"
#include "engine/Runtime.h"

namespace Vornak {

PlaceholderScreen& PlaceholderScreen::For(const std::string& name) {
    engine::Runtime& runtime = *engine::Runtime::Current();
    for (PlaceholderScreen* p : runtime.FindAll<PlaceholderScreen>(true))
        if (p->Name == name) return *p;
    auto& made = runtime.CreateHiddenNode(name).AddComponent<PlaceholderScreen>();
    made.Name = name;
    return made;
}

}  // namespace Vornak
