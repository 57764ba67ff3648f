#pragma once
// What both request paths give back.
#include <string>
#include <vector>

namespace engine {

struct HttpHeader {
    std::string name;
    std::string value;
};
using HttpHeaders = std::vector<HttpHeader>;  // sent in this order

struct HttpResponse {
    // No reply at all: refused address, no route, refused connection, time-out,
    // abort, a reply cut short or too large.
    bool networkError = false;
    long status = 0;   // 0 without a reply
    std::string body;  // also the body of an error reply
    // Empty on success. The client's own text for a network error; for a reply
    // of 400 or more, "HTTP <code> <reason>". Never holds the address's path.
    std::string error;

    bool HttpError() const { return !networkError && status >= 400; }
    bool Ok() const { return !networkError && status > 0 && status < 400; }
};

}  // namespace engine
