#pragma once
// The error a screen raises for a missing or wrong parameter record.
#include <stdexcept>
#include <string>

namespace Vornak {

class ArgumentException : public std::invalid_argument {
public:
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(message + " (Parameter '" + paramName + "')"),
          paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

// Throws unless obj holds a T; returns it.
template <class T, class Args>
std::shared_ptr<T> RequireParameters(const Args& obj, const std::string& message) {
    auto typed = std::dynamic_pointer_cast<T>(obj);
    if (!typed) throw ArgumentException(message, "obj");
    return typed;
}

}  // namespace Vornak
