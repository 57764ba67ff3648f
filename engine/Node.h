#pragma once
// A Node is one object of a scene: a name, a tag, its own active flag, a parent,
// ordered children and components. "Active in the hierarchy" means its own flag
// and every ancestor's are on. Nodes are made by builders (scenes, templates)
// through AddChild, and go away through Destroy, which takes effect at the end
// of the frame; from the call on the node counts as destroyed and every Ref to
// it or anything under it reads null. A component added outside a builder to a
// node that is active in the hierarchy gets OnCreated and OnEnabled at once.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/TypeName.h"

namespace engine {

class Runtime;
class Scene;

class Node final : public Object {
public:
    ~Node() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Null for the top-level nodes of a scene and of the hidden area.
    Node* Parent() const;
    // Null for hidden nodes.
    Scene* GetScene() const { return scene_; }
    bool Hidden() const { return hidden_; }
    Runtime& GetRuntime() const { return *runtime_; }
    // "Canvas/Popup/OkButton": names from the top-level node down.
    std::string Path() const;

    Node& AddChild(std::string name);
    std::size_t ChildCount() const { return children_.size(); }
    Node& Child(std::size_t index) const { return *children_.at(index); }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);  // clamped to the last place
    void MoveToStart() { SetSiblingIndex(0); }
    void MoveToEnd() { SetSiblingIndex(static_cast<std::size_t>(-1)); }
    // Moves under `parent` (or to the top level of the scene when null), last.
    void SetParent(Node* parent);

    // Direct child by name, or a path of names below this node ("Popup/OkButton").
    Node* FindChild(std::string_view name) const;
    Node* Find(std::string_view path) const;

    template <class T, class... A>
    T& AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This node and the ones below it, in tree order.
    template <class T>
    T* FindInSubtree(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindAllInSubtree(bool includeInactive = false) const;
    template <class T>
    T* FindInAncestors() const;

    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t index) const { return *components_.at(index); }

    // Calls f(Node&) on this node and those below, in tree order, skipping
    // destroyed nodes and, unless asked, inactive ones (with what lies below).
    template <class F>
    void Walk(F&& f, bool includeInactive = false);

    void Destroy();

private:
    friend class Runtime;
    friend class Scene;
    friend class Component;
    friend void Destroy(Node*);

    Node(Runtime& runtime, std::string name, Node* parent);
    void Attach(std::unique_ptr<Component> component, const std::string* typeName);
    void SetSceneRecursive(Scene* scene, bool hidden);
    void RefreshHierarchyFlags();

    Runtime* runtime_;
    std::string name_;
    std::string tag_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isRoot_ = false;  // the container of a scene's (or the hidden area's) top-level nodes
    bool hidden_ = false;
    bool building_ = false;  // made by a builder that has not finished yet
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroys at the end of the frame; null-safe.
void Destroy(Node* node);
void Destroy(Component* component);
template <class T>
void Destroy(const Ref<T>& ref) {
    Destroy(ref.Get());
}

// ---- templates ----

template <class T, class... A>
T& Node::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& result = *owned;
    Attach(std::move(owned), &engine::TypeName<T>());
    return result;
}

template <class T>
T* Node::GetComponent() const {
    for (auto& c : components_)
        if (!c->Destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->Destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class F>
void Node::Walk(F&& f, bool includeInactive) {
    if (Destroyed() || (!includeInactive && !activeInHierarchy_)) return;
    if (!isRoot_) f(*this);
    // By index: f may add children.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(f, includeInactive);
}

template <class T>
T* Node::FindInSubtree(bool includeInactive) const {
    auto all = FindAllInSubtree<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> Node::FindAllInSubtree(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<Node*>(this)->Walk(
        [&](Node& n) {
            for (auto& c : n.components_)
                if (!c->Destroyed())
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <class T>
T* Node::FindInAncestors() const {
    for (const Node* n = this; n && !n->isRoot_; n = n->parent_)
        if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return node_->GetComponent<T>();
}

}  // namespace engine
