/*
 * Streams the loaded scenes depth first into one JsonWriter, then adds a separate list for hidden
 * nodes. Both lists go through writeNode, so their entries have the same shape, and each Begin
 * call must meet its End before Take hands the text over.
 */
#include "player/common/TreeDump.h"

#include <vector>

#include "backend/json/JsonWriter.h"
#include "engine/ui/Text.h"

namespace Vornak::Player {
namespace {

void writeNode(Json::JsonWriter& w, engine::Node& node) {
    w.BeginObject();
    w.Key("name");
    w.String(node.Name());
    w.Key("active");
    w.Bool(node.ActiveInHierarchy());
    w.Key("activeSelf");
    w.Bool(node.ActiveSelf());
    // A node without a tag gets no key at all, so a reader must accept its absence; the same holds
    // for text below.
    if (!node.Tag().empty()) {
        w.Key("tag");
        w.String(node.Tag());
    }
    if (auto* text = node.GetComponent<engine::ui::Text>()) {
        w.Key("text");
        w.String(text->GetText());
    }
    w.Key("components");
    w.BeginArray();
    for (std::size_t i = 0; i < node.ComponentCount(); ++i)
        w.String(node.ComponentAt(i).TypeName());
    w.EndArray();
    w.Key("children");
    w.BeginArray();
    for (std::size_t i = 0; i < node.ChildCount(); ++i) writeNode(w, node.Child(i));
    w.EndArray();
    w.EndObject();
}

// The root itself is left out; the list starts at its children.
void writeRoots(Json::JsonWriter& w, engine::Node& root) {
    w.BeginArray();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) writeNode(w, root.Child(i));
    w.EndArray();
}

}  // namespace

std::string DumpTree(engine::Runtime& runtime) {
    Json::JsonWriter w;
    w.BeginObject();
    w.Key("scenes");
    w.BeginArray();
    for (std::size_t i = 0; i < runtime.Scenes().LoadedCount(); ++i) {
        engine::Scene& scene = runtime.Scenes().LoadedAt(i);
        w.BeginObject();
        w.Key("name");
        w.String(scene.Name());
        w.Key("nodes");
        writeRoots(w, scene.Root());
        w.EndObject();
    }
    w.EndArray();
    w.Key("hidden");
    w.BeginArray();
    std::vector<engine::Node*> hidden;
    // Only parentless hidden nodes are collected, because writeNode recurses and a hidden child
    // would otherwise be listed again on its own.
    runtime.WalkAll(
        [&](engine::Node& n) {
            if (n.Hidden() && !n.Parent()) hidden.push_back(&n);
        },
        true, true);
    for (engine::Node* node : hidden) writeNode(w, *node);
    w.EndArray();
    w.EndObject();
    return w.Take();
}

}  // namespace Vornak::Player
