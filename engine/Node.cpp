/*
 * Keeps the node tree consistent while nodes are built, moved, switched and destroyed. Each node
 * caches its scene, hidden flag and active-in-hierarchy flag, so a change of place or activity
 * first refreshes the whole subtree and only then asks the Runtime to reconcile it. Nodes still
 * under construction skip that last step. Destroying marks the object at once and leaves it in a
 * queue of the Runtime.
 */
#include "engine/Node.h"

#include <algorithm>
#include <stdexcept>

#include "engine/MainThread.h"
#include "engine/Runtime.h"

namespace engine {

Node::Node(Runtime& runtime, std::string name, Node* parent)
    : runtime_(&runtime), name_(std::move(name)), parent_(parent) {
    if (parent) {
        scene_ = parent->scene_;
        hidden_ = parent->hidden_;
        activeInHierarchy_ = parent->activeInHierarchy_;
    }
    if (runtime.buildDepth_ > 0) {
        // Only the top of each built subtree is recorded: if a builder makes A and then B under A,
        // the list gets A alone.
        building_ = true;
        if (!parent || !parent->building_) runtime.builtRoots_.push_back(this);
    }
}

Node::~Node() = default;

Node* Node::Parent() const {
    // Top-level nodes do have a parent, the internal root container, which callers see as null.
    return parent_ && !parent_->isRoot_ ? parent_ : nullptr;
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n && !n->isRoot_; n = n->parent_) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name_;
    }
    return path;
}

void Node::SetActive(bool active) {
    if (Destroyed() || isRoot_ || active == activeSelf_) return;
    activeSelf_ = active;
    RefreshHierarchyFlags();
    if (!building_) runtime_->Reconcile(*this);
}

void Node::RefreshHierarchyFlags() {
    // Uses the parent's cached flag, so the refresh must run from the top down.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto& c : children_) c->RefreshHierarchyFlags();
}

void Node::SetSceneRecursive(Scene* scene, bool hidden) {
    scene_ = scene;
    hidden_ = hidden;
    for (auto& c : children_) c->SetSceneRecursive(scene, hidden);
}

Node& Node::AddChild(std::string name) {
    std::unique_ptr<Node> child(new Node(*runtime_, std::move(name), this));
    Node& ref = *child;
    children_.push_back(std::move(child));
    // A child added under a destroyed node counts as destroyed from the start, like the rest of
    // that subtree.
    if (Destroyed()) runtime_->MarkDestroyed(ref);
    return ref;
}

std::size_t Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    std::size_t from = SiblingIndex();
    // The list holds at least this node, so size() - 1 cannot wrap. MoveToEnd relies on the clamp,
    // passing the largest index.
    std::size_t to = std::min(index, sib.size() - 1);
    // Rotating shifts only the nodes between the two places and keeps their order: in A B C D,
    // moving A to 2 gives B C A D, and moving C to 0 gives C A B D.
    if (from < to)
        std::rotate(sib.begin() + static_cast<long>(from),
                    sib.begin() + static_cast<long>(from) + 1,
                    sib.begin() + static_cast<long>(to) + 1);
    else if (to < from)
        std::rotate(sib.begin() + static_cast<long>(to), sib.begin() + static_cast<long>(from),
                    sib.begin() + static_cast<long>(from) + 1);
    if (from != to) runtime_->ChildrenChanged().Invoke(*parent_, nullptr);
}

void Node::SetParent(Node* parent) {
    if (Destroyed() || isRoot_) return;
    Node* target = parent;
    if (!target) {
        // A null parent means the top level, so climb to the root container of the current tree.
        target = parent_;
        while (target && !target->isRoot_) target = target->parent_;
    }
    if (!target || target == parent_) {
        if (target == parent_) MoveToEnd();
        return;
    }
    // The walk starts at the target itself, so both the node and its descendants are refused;
    // either would make a cycle.
    for (Node* n = target; n; n = n->parent_)
        if (n == this)
            throw std::invalid_argument("SetParent: '" + name_ + "' cannot go under itself");
    if (&target->GetRuntime() != runtime_)
        throw std::invalid_argument("SetParent: nodes of different runtimes");
    auto& from = parent_->children_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    // The parent's list owns the node, so ownership is taken out before the erase, which would
    // otherwise delete it.
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);
    Node* old = parent_;
    parent_ = target;
    target->children_.push_back(std::move(self));
    // Scene and flags must match the new place before listeners and Reconcile look at them.
    SetSceneRecursive(target->scene_, target->hidden_);
    RefreshHierarchyFlags();
    if (target->Destroyed()) runtime_->MarkDestroyed(*this);
    runtime_->ChildrenChanged().Invoke(*old, nullptr);
    runtime_->ChildrenChanged().Invoke(*target, this);
    if (!building_) runtime_->Reconcile(*this);
}

// With duplicate names the first living child wins.
Node* Node::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (!c->Destroyed() && c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* at = this;
    while (at && !path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "Popup//OkButton" finds the same node as "Popup/OkButton".
        if (!part.empty()) at = at->FindChild(part);
    }
    // A path without names, such as "" or "/", never leaves this node and gives null.
    return const_cast<Node*>(at == this ? nullptr : at);
}

void Node::Attach(std::unique_ptr<Component> component, const std::string* typeName) {
    Component& c = *component;
    // The owner and type name are set before the Runtime gets to see the component.
    c.node_ = this;
    c.typeName_ = typeName;
    components_.push_back(std::move(component));
    if (Destroyed())
        runtime_->MarkDestroyed(c);
    else if (!building_)
        runtime_->Reconcile(c);
}

void Node::Destroy() {
    engine::Destroy(this);
}

void Destroy(Node* node) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!node || node->Destroyed() || node->isRoot_) return;
    Runtime& rt = *node->runtime_;
    // Marking comes first, so a repeated call returns early and the node is queued only once.
    rt.MarkDestroyed(*node);
    rt.pendingDestroy_.push_back({node, nullptr});
    if (node->parent_) rt.ChildrenChanged().Invoke(*node->parent_, nullptr);
}

void Destroy(Component* component) {
    if (!component || component->Destroyed()) return;
    Runtime& rt = component->GetRuntime();
    rt.MarkDestroyed(*component);
    rt.pendingDestroy_.push_back({nullptr, component});
}

}  // namespace engine
