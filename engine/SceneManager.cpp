/*
 * Builds scenes from builders kept by name and tears them down, either at once through Load or
 * from a queue that ProcessPending drains. Both paths meet in Build, which finishes the new scene
 * before it touches loaded_, so a builder that throws leaves the loaded scenes alone. A queued
 * request shares a state object with the caller's SceneOperation, and that is how the outcome gets
 * back.
 */
#include "engine/SceneManager.h"

#include <stdexcept>

#include "engine/ExceptionBoundary.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

Scene& SceneManager::Load(std::string_view name, LoadSceneMode mode) {
    if (runtime_.phase_ != FramePhase::Idle)
        throw std::logic_error("SceneManager::Load runs between frames; use LoadScene during one");
    runtime_.phase_ = FramePhase::Cleanup;  // hooks run here as in a deferred load
    // Puts the phase back to Idle even when Build throws; otherwise the next Load would be
    // refused.
    struct Restore {
        Runtime& rt;
        ~Restore() { rt.phase_ = FramePhase::Idle; }
    } restore{runtime_};
    return Build(name, mode);
}

Scene& SceneManager::Build(std::string_view name, LoadSceneMode mode) {
    auto it = builders_.find(name);
    if (it == builders_.end())
        throw std::invalid_argument("Unknown scene '" + std::string(name) + "'");
    SceneBuilder builder = it->second;  // a copy: the builder may register scenes
    runtime_.BeginBuild();
    std::unique_ptr<Scene> scene(new Scene(runtime_, std::string(name)));
    try {
        builder(*scene);
    } catch (...) {
        runtime_.AbortBuild();
        throw;
    }
    Scene& built = *scene;
    // The callback runs after the reference check and before anything wakes, so a failed check
    // leaves loaded_ as it was, and the new scene's hooks already find it there.
    runtime_.EndBuild([&] {
        if (mode == LoadSceneMode::Single) UnloadAll();
        loaded_.push_back(std::move(scene));
    });
    return built;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    LoadInBackground(name, mode);
}

SceneOperation SceneManager::LoadInBackground(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneOperation::State>();
    op->name = std::string(name);
    pending_.push_back({false, std::string(name), mode, op});
    return SceneOperation(op);
}

SceneOperation SceneManager::UnloadScene(std::string_view name) {
    auto op = std::make_shared<SceneOperation::State>();
    op->name = std::string(name);
    pending_.push_back({true, std::string(name), LoadSceneMode::Single, op});
    return SceneOperation(op);
}

void SceneManager::ReloadActiveScene() {
    // The default mode is Single, so additive scenes go too: with A and B loaded, a fresh A
    // replaces both.
    if (Scene* active = ActiveScene()) LoadScene(active->Name());
}

Scene* SceneManager::ActiveScene() const {
    return loaded_.empty() ? nullptr : loaded_.front().get();
}

// When a name is loaded twice, the earlier copy wins, so each UnloadScene request removes one
// copy.
Scene* SceneManager::GetScene(std::string_view name) const {
    for (auto& s : loaded_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

void SceneManager::ProcessPending() {
    // Loads asked for by the hooks run below wait for the next frame.
    std::vector<Pending> work;
    work.swap(pending_);
    for (auto& p : work) {
        if (p.unload) {
            if (Scene* s = GetScene(p.name))
                Unload(*s);
            else {
                Log::Warning("UnloadScene: '{}' is not loaded", p.name);
                p.op->failed = true;
            }
        } else {
            p.op->failed = !ExceptionBoundary::Guard("loading scene '" + p.name + "'",
                                                     [&] { Build(p.name, p.mode); });
        }
        // Set after a failure as well, so that a routine awaiting the operation wakes; Failed()
        // tells the outcome.
        p.op->progress = 1;
        p.op->done = true;
    }
}

void SceneManager::Unload(Scene& scene) {
    Node& root = scene.Root();
    runtime_.MarkDestroyed(root);
    runtime_.ForgetPendingIn(root);
    runtime_.RunDestroyHooks(root);
    runtime_.SweepRoutines();
    // Frees the node tree last, because the steps above still use root; scene dangles from here
    // on.
    std::erase_if(loaded_, [&](auto& s) { return s.get() == &scene; });
}

void SceneManager::UnloadAll() {
    while (!loaded_.empty()) Unload(*loaded_.front());
}

}  // namespace engine
