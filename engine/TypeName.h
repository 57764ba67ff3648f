#pragma once
// Readable class names for log lines and build errors ("GameManager", not a
// mangled or namespace-qualified name).
#include <string>
#include <typeinfo>

namespace engine {

// The demangled name without its namespaces: "app::GameManager" -> "GameManager".
std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
    static const std::string name = ShortTypeName(typeid(T));
    return name;
}

}  // namespace engine
