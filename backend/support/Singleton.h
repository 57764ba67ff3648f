#pragma once
// Singleton<T>: the one live T of the loaded scenes, reached through Instance().
// The app's one single-instance idiom; the policy says what happens when the
// scene has none:
//   MakeHidden (the default): a hidden object carrying a new T stands in,
//     logged as a warning, since its scene references are empty;
//   SceneOnly: Instance() is null (views that make no sense without their
//     scene: the popup, the status overlay); these are found on inactive
//     nodes too.
// Several are logged once. A destroyed instance reads as gone at once (Ref),
// so the next Instance() looks again. What must outlive the scene is not a
// singleton's: it lives in the app's state. Main thread only.
//
//     class GameManager : public Singleton<GameManager> { ... };
//     GameManager::Instance()->...
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/TypeName.h"

namespace Vornak {

enum class WhenMissing { MakeHidden, SceneOnly };

template <class T, WhenMissing missing = WhenMissing::MakeHidden>
class Singleton : public engine::Component {
public:
    // Null when no runtime exists, and for SceneOnly when the scene has none.
    static T* Instance() {
        if (T* held = instance_.Get()) return held;
        engine::Runtime* runtime = engine::Runtime::Current();
        if (!runtime) return nullptr;
        auto found = runtime->FindAll<T>(missing == WhenMissing::SceneOnly);
        const std::string& name = engine::TypeName<T>();
        if (!found.empty()) {
            if (found.size() > 1)
                engine::Log::Error("There is more than one " + name + " in the scene.");
            instance_ = engine::Ref<T>(found.front());
        } else if constexpr (missing == WhenMissing::MakeHidden) {
            engine::Log::Warning("No " + name +
                                 " in the scene: using a hidden one without scene references.");
            instance_ = engine::Ref<T>(runtime->CreateHiddenNode(name).template AddComponent<T>());
        }
        return instance_.Get();
    }

    // Whether a live instance is held now, without looking or creating one.
    static bool Exists() { return static_cast<bool>(instance_); }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace Vornak
