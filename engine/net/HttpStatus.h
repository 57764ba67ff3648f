#pragma once
// Names of HTTP status codes.
#include <string>
#include <string_view>

namespace engine {

// The standard reason phrase ("Not Found", "No Content"); empty when unknown.
std::string_view HttpReasonPhrase(long status);
// The status's name as one word ("NotFound", "NoContent", "OK"); the number
// as text when unknown.
std::string HttpStatusName(long status);

}  // namespace engine
