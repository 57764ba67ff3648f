#pragma once
// Percent-encoding of user input that becomes one segment of an address path.
#include <string>
#include <string_view>

namespace engine {

// Keeps the RFC 3986 unreserved characters (A-Z a-z 0-9 - . _ ~) and writes
// every other byte as %XX (upper-case hex): a space is "%20", "/" is "%2F".
// A segment made only of dots is written "%2E" per dot, so "." or ".." can
// never climb the server's path.
std::string EncodePathSegment(std::string_view text);

}  // namespace engine
