#pragma once
// Singleton<T>: the one live T of the loaded scenes, reached through Instance().
// The scene's own T wins; several of them are logged once; with none, a hidden
// object carrying a new T stands in (logged as a warning: its scene references
// are empty). A destroyed instance reads as gone at once (Ref), so the next
// Instance() looks again. Main thread only.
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

template <class T>
class Singleton : public engine::Component {
public:
    // Null only when no runtime exists.
    static T* Instance() {
        if (T* held = instance_.Get()) return held;
        engine::Runtime* runtime = engine::Runtime::Current();
        if (!runtime) return nullptr;
        auto found = runtime->FindAll<T>();
        const std::string& name = engine::TypeName<T>();
        if (!found.empty()) {
            if (found.size() > 1)
                engine::Log::Error("There is more than one " + name + " in the scene.");
            instance_ = engine::Ref<T>(found.front());
        } else {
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
