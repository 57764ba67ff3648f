/*
 * GoTo throws and catches it itself for an unregistered path, so its callers see only a log line.
 */
#pragma once
#include <stdexcept>
#include <string>

namespace Vornak {

class UnknownRouteException : public std::runtime_error {
public:
    UnknownRouteException() : std::runtime_error("Unknown route") {}
    explicit UnknownRouteException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Vornak
