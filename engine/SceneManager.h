#pragma once
// Scenes by name. Builders are registered once (scenes/ registers "Main", the
// boot scene and the rest); loading builds a fresh scene from its builder.
//
// LoadScene, LoadInBackground, UnloadScene and ReloadActiveScene take effect at the
// end of the frame, so whoever asks can finish its work safely. A Single load
// builds the new scene first (no hooks yet), then tears every loaded scene down
// (OnDisabled, OnDestroyed), then wakes the new one (OnCreated on all, OnEnabled on the
// active ones; Start comes the next frame). A build that fails logs the error
// and leaves the loaded scenes as they were. Load (now) is for players and
// tests: it builds at once and throws what the builder or the reference check
// threw. Hidden nodes belong to no scene and survive every load.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"
#include "engine/Wait.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Progress of a deferred load or unload; awaitable from a routine.
class SceneOperation {
public:
    struct State {
        std::string name;
        float progress = 0;
        bool done = false;
        bool failed = false;
    };
    SceneOperation() : state_(std::make_shared<State>()) {}
    explicit SceneOperation(std::shared_ptr<State> s) : state_(std::move(s)) {}

    bool Done() const { return state_->done; }
    bool Failed() const { return state_->failed; }
    float Progress() const { return state_->progress; }
    const std::string& SceneName() const { return state_->name; }

    class Awaiter final : public FrameWait {
    public:
        explicit Awaiter(std::shared_ptr<State> s)
            : FrameWait(WaitPhase::Frame, true), s_(std::move(s)) {}
        bool Ready() override { return s_->done; }

    private:
        std::shared_ptr<State> s_;
    };
    Awaiter operator co_await() const { return Awaiter(state_); }

private:
    std::shared_ptr<State> state_;
};

class SceneManager {
public:
    explicit SceneManager(Runtime& runtime) : runtime_(runtime) {}
    ~SceneManager();

    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;

    Scene& Load(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    SceneOperation LoadInBackground(std::string_view name,
                                    LoadSceneMode mode = LoadSceneMode::Single);
    SceneOperation UnloadScene(std::string_view name);
    void ReloadActiveScene();

    // The first scene loaded that is still loaded.
    Scene* ActiveScene() const;
    Scene* GetScene(std::string_view name) const;
    std::size_t LoadedCount() const { return loaded_.size(); }
    Scene& LoadedAt(std::size_t index) const { return *loaded_.at(index); }

private:
    friend class Runtime;
    struct Pending {
        bool unload;
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<SceneOperation::State> op;
    };
    // Runs the loads and unloads asked for during the frame.
    void ProcessPending();
    Scene& Build(std::string_view name, LoadSceneMode mode);
    void Unload(Scene& scene);
    void UnloadAll();

    Runtime& runtime_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::vector<Pending> pending_;
};

}  // namespace engine
