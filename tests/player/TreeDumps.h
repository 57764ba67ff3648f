/*
 * Turns the JSON text of a dump into a tree of plain nodes and finds nodes in it by
 * slash-separated names. ReadDump parses the file and hands the top-level nodes to ReadNode, which
 * fills the tree recursively; At walks that tree, and TextAt and ActiveAt ask about the node it
 * finds. At, Child and Named return pointers into the tree, so the root that ReadDump returned has
 * to outlive them.
 */
#pragma once
// The headless player's tree dump ("dump FILE"), read back for checks.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "PictureChecks.h"
#include "backend/json/Json.h"

namespace playertest {

// One node of the player's tree dump.
struct DumpNode {
    std::string name;
    bool active = false;
    std::optional<std::string> text;
    std::vector<DumpNode> children;

    // Looks at direct children only; of siblings with the same name the first one wins.
    const DumpNode* Child(const std::string& childName) const {
        for (const DumpNode& c : children)
            if (c.name == childName) return &c;
        return nullptr;
    }
    // The first node named `wanted` in this subtree, this one included.
    const DumpNode* Named(const std::string& wanted) const {
        if (name == wanted) return this;
        for (const DumpNode& c : children)
            if (const DumpNode* found = c.Named(wanted)) return found;
        return nullptr;
    }
    // The first text shown in this subtree.
    std::optional<std::string> FirstText() const {
        if (text) return text;
        for (const DumpNode& c : children)
            if (auto found = c.FirstText()) return found;
        return std::nullopt;
    }
};

// A node without a name fails; without the other members it stays inactive, textless or childless.
inline bool ReadNode(Vornak::Json::JsonValue value, DumpNode& out) {
    Vornak::Json::JsonValue member;
    if (!value.IsObject() || !value.FindMember("name", member)) return false;
    out.name = std::string(member.GetString());
    if (value.FindMember("active", member)) out.active = member.GetBool();
    if (value.FindMember("text", member)) out.text = std::string(member.GetString());
    if (!value.FindMember("children", member)) return true;
    // The new element is filled in place; recursion grows only the child's own list, so the
    // reference holds until the next sibling is added.
    return member.ForEachElement([&](std::size_t, Vornak::Json::JsonValue child) {
        return ReadNode(child, out.children.emplace_back());
    });
}

// The scenes' top-level nodes of a dump, under one root.
inline std::optional<DumpNode> ReadDump(const std::filesystem::path& file) {
    DumpNode root;
    Vornak::Json::ReadContext context;
    bool ok = Vornak::Json::ReadDocument(
        playertest::ReadText(file), false,
        [&](Vornak::Json::JsonValue doc) {
            Vornak::Json::JsonValue scenes;
            if (!doc.FindMember("scenes", scenes)) return false;
            // Nodes of all scenes become siblings under the unnamed root, so a path starts at a
            // node's name, not at a scene's.
            return scenes.ForEachElement([&](std::size_t, Vornak::Json::JsonValue scene) {
                Vornak::Json::JsonValue nodes;
                if (!scene.FindMember("nodes", nodes)) return false;
                return nodes.ForEachElement([&](std::size_t, Vornak::Json::JsonValue node) {
                    return ReadNode(node, root.children.emplace_back());
                });
            });
        },
        context);
    if (!ok) return std::nullopt;
    return root;
}

// For "A/B" it takes Child("A"), then from = 2 and Child("B"), then from = 4 ends the loop.
// Clamping npos to the path's size matters: npos + 1 would wrap to 0 and start over.
inline const DumpNode* At(const DumpNode& root, const std::string& path) {
    const DumpNode* node = &root;
    for (std::size_t from = 0; node && from <= path.size();) {
        std::size_t slash = std::min(path.find('/', from), path.size());
        node = node->Child(path.substr(from, slash - from));
        from = slash + 1;
    }
    return node;
}

// The first text shown at `path`, if there is a node there.
inline std::optional<std::string> TextAt(const DumpNode& root, const std::string& path) {
    const DumpNode* node = At(root, path);
    return node ? node->FirstText() : std::nullopt;
}
// A missing node and an inactive one both give false.
inline bool ActiveAt(const DumpNode& root, const std::string& path) {
    const DumpNode* node = At(root, path);
    return node && node->active;
}

}  // namespace playertest
