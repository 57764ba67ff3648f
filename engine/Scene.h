#pragma once
// A scene is a tree of nodes made by a builder registered by name (see
// SceneManager). Its top-level nodes hang under a root container that no search
// or path ever shows.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Runtime;

class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // Adds a top-level node.
    Node& Add(std::string name) { return root_->AddChild(std::move(name)); }
    std::size_t RootCount() const { return root_->ChildCount(); }
    Node& RootAt(std::size_t index) const { return root_->Child(index); }
    // The container of the top-level nodes (Walk over it visits the scene).
    Node& Root() const { return *root_; }
    // By a path of names from the top level: "Canvas/Popup/OkButton".
    Node* Find(std::string_view path) const { return root_->Find(path); }

private:
    friend class SceneManager;
    friend class Runtime;
    Scene(Runtime& runtime, std::string name);

    std::string name_;
    std::unique_ptr<Node> root_;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
