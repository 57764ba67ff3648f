#pragma once
// A template is a builder function: it makes a subtree under the parent it is
// given, sets its components' references, and returns the subtree's root.
//
//     Node& MakeRow(Node& parent) {
//         Node& row = parent.AddChild("Row");
//         auto& label = row.AddChild("Label").AddComponent<Text>();
//         row.AddComponent<RowView>().label = Ref(label);
//         return row;
//     }
//     Node& row = Instantiate(MakeRow, content);
//
// While a builder runs no hook is called. Afterwards the references are checked
// (MissingReferenceError leaves nothing behind), then OnCreated runs on every
// component of the new subtree in tree order, then OnEnabled on the active ones.
#include <functional>
#include <stdexcept>
#include <string>

namespace engine {

class Node;

using Template = std::function<Node&(Node& parent)>;

Node& Instantiate(const Template& builder, Node& parent);

// A component's stated reference is missing when its scene or template is built.
class MissingReferenceError : public std::runtime_error {
public:
    explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
