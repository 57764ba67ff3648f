/*
 * Looks a status code up in one fixed table and gives back either its reason phrase or its
 * one-word name. Both lookups share find() and differ in what they return for a code the table
 * lacks.
 */
#include "engine/net/HttpStatus.h"

namespace engine {
namespace {

// The name has its own field because it cannot be made from the phrase by dropping spaces: 413 is
// "Payload Too Large" but "RequestEntityTooLarge".
struct Status {
    long code;
    std::string_view phrase;
    std::string_view name;
};

// Codes not listed here, such as 418, count as unknown. One row a code: find() stops at the first
// match, so a second row for the same code would have no effect.
constexpr Status kStatuses[] = {
    {100, "Continue", "Continue"},
    {101, "Switching Protocols", "SwitchingProtocols"},
    {200, "OK", "OK"},
    {201, "Created", "Created"},
    {202, "Accepted", "Accepted"},
    {203, "Non-Authoritative Information", "NonAuthoritativeInformation"},
    {204, "No Content", "NoContent"},
    {205, "Reset Content", "ResetContent"},
    {206, "Partial Content", "PartialContent"},
    {300, "Multiple Choices", "MultipleChoices"},
    {301, "Moved Permanently", "MovedPermanently"},
    {302, "Found", "Found"},
    {303, "See Other", "SeeOther"},
    {304, "Not Modified", "NotModified"},
    {305, "Use Proxy", "UseProxy"},
    {307, "Temporary Redirect", "TemporaryRedirect"},
    {308, "Permanent Redirect", "PermanentRedirect"},
    {400, "Bad Request", "BadRequest"},
    {401, "Unauthorized", "Unauthorized"},
    {402, "Payment Required", "PaymentRequired"},
    {403, "Forbidden", "Forbidden"},
    {404, "Not Found", "NotFound"},
    {405, "Method Not Allowed", "MethodNotAllowed"},
    {406, "Not Acceptable", "NotAcceptable"},
    {407, "Proxy Authentication Required", "ProxyAuthenticationRequired"},
    {408, "Request Timeout", "RequestTimeout"},
    {409, "Conflict", "Conflict"},
    {410, "Gone", "Gone"},
    {411, "Length Required", "LengthRequired"},
    {412, "Precondition Failed", "PreconditionFailed"},
    {413, "Payload Too Large", "RequestEntityTooLarge"},
    {414, "URI Too Long", "RequestUriTooLong"},
    {415, "Unsupported Media Type", "UnsupportedMediaType"},
    {416, "Range Not Satisfiable", "RequestedRangeNotSatisfiable"},
    {417, "Expectation Failed", "ExpectationFailed"},
    {422, "Unprocessable Entity", "UnprocessableEntity"},
    {426, "Upgrade Required", "UpgradeRequired"},
    {429, "Too Many Requests", "TooManyRequests"},
    {500, "Internal Server Error", "InternalServerError"},
    {501, "Not Implemented", "NotImplemented"},
    {502, "Bad Gateway", "BadGateway"},
    {503, "Service Unavailable", "ServiceUnavailable"},
    {504, "Gateway Timeout", "GatewayTimeout"},
    {505, "HTTP Version Not Supported", "HttpVersionNotSupported"},
};

// The pointer goes into the static table, so it stays valid after the call.
const Status* find(long code) {
    for (const auto& s : kStatuses)
        if (s.code == code) return &s;
    return nullptr;
}

}  // namespace

// The view points at a string literal and needs no owner: 404 gives "Not Found", 418 an empty
// view.
std::string_view HttpReasonPhrase(long status) {
    const Status* s = find(status);
    return s ? s->phrase : std::string_view{};
}

// An unlisted code still gives text: 418 becomes "418".
std::string HttpStatusName(long status) {
    const Status* s = find(status);
    return s ? std::string(s->name) : std::to_string(status);
}

}  // namespace engine
