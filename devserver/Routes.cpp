/*
 * Turns area handlers into HTTP handlers and supplies the request helpers that they share. A
 * request to a route added by On() is first checked for a valid session, then its account is
 * looked up and the handler run inside World::With, and the Reply it returns is copied into the
 * HTTP response. OnPublic() skips the session and the world and goes straight from handler to
 * response. Refusals are ordinary Reply values too, so they leave by the same path as results.
 */
#include "devserver/Routes.h"

#include <charconv>

namespace devserver {

namespace {

void Serve(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
}

void Register(RouteContext& ctx, Verb verb, const std::string& pattern,
              httplib::Server::Handler handler) {
    // There is no default branch, so a new Verb needs a case here or its routes would silently not
    // be registered.
    switch (verb) {
        case Verb::Get:
            ctx.server.Get(pattern, std::move(handler));
            break;
        case Verb::Post:
            ctx.server.Post(pattern, std::move(handler));
            break;
        case Verb::Put:
            ctx.server.Put(pattern, std::move(handler));
            break;
    }
}

// Gives -1 for a character that is not a hex digit, which PercentDecode uses to leave a broken
// escape as it is.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text before they are read. "a%2Fb" becomes "a/b", while
        // "50%" and "%zz" are kept unchanged. A plus sign stays a plus, as this decodes paths and
        // not form data.
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = HexValue(text[i + 1]);
            int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                // Skips the two digits; the loop's own step then passes the percent sign.
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace

Reply TokenRefusal(Session::Status status) {
    TokenError error;
    error.name = "JsonWebTokenError";
    switch (status) {
        case Session::Status::Missing:
            error.message = "no session token was sent";
            break;
        case Session::Status::Unknown:
            error.message = "the session token is not known";
            break;
        case Session::Status::Expired:
            error.name = "TokenExpiredError";
            error.message = "the session token has expired";
            // This is the time of the refusal, not the moment when the session ran out.
            error.expiredAt = DateTime::UtcNow();
            break;
        case Session::Status::Valid:
            break;
    }
    Reply reply = Reply::Record(error);
    // Set after Record has built the reply, to give the error record its 401.
    reply.status = 401;
    return reply;
}

Reply BadBody(const Vornak::Json::ReadError& error) {
    return Reply::Refused(400, "Malformed body: " + error.ToString());
}

Session RequestSession(const World& world, const httplib::Request& req) {
    // Stays empty when the header is missing, so a missing token can be told from one that was
    // sent but is empty or unknown.
    std::optional<std::string> token;
    if (req.has_header("Authorization")) token = req.get_header_value("Authorization");
    return world.Authenticate(token);
}

void On(RouteContext& ctx, Verb verb, const std::string& pattern, AccountHandler handler) {
    // The handler outlives this call, so it captures the world itself and not ctx.
    World& world = ctx.world;
    Register(ctx, verb, pattern,
             [&world, handler = std::move(handler)](const httplib::Request& req,
                                                    httplib::Response& res) {
                 Session session = RequestSession(world, req);
                 if (session.status != Session::Status::Valid) {
                     Serve(res, TokenRefusal(session.status));
                     return;
                 }
                 // With returns the finished Reply, and Serve copies it into the response after
                 // that call has ended.
                 Serve(res, world.With([&](State& state) {
                     Account* account = state.ByDashboard(session.dashboardId);
                     // The world may have been reset between the two looks.
                     if (!account) return TokenRefusal(Session::Status::Unknown);
                     return handler(req, *account, state);
                 }));
             });
}

void OnPublic(RouteContext& ctx, Verb verb, const std::string& pattern, PublicHandler handler) {
    Register(ctx, verb, pattern,
             [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
                 Serve(res, handler(req));
             });
}

std::vector<std::string> Segments(const httplib::Request& req) {
    std::string_view path = req.target;
    // The query is cut off before anything is decoded, so an escaped question mark in a segment
    // does not end the path.
    if (auto query = path.find('?'); query != std::string_view::npos) path = path.substr(0, query);
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        // Empty pieces are dropped, so doubled, leading and trailing slashes do not shift the
        // indexes: "/api//code/a%2Fb?x=1" gives "api", "code" and "a/b". Splitting comes before
        // decoding, which keeps the last one whole.
        if (end > start) segments.push_back(PercentDecode(path.substr(start, end - start)));
        start = end + 1;
    }
    return segments;
}

int QueryInt(const httplib::Request& req, const char* name, int fallback) {
    if (!req.has_param(name)) return fallback;
    std::string text = req.get_param_value(name);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int: "10" gives 10, while "10x", an empty value
    // and an overflow give the fallback. Negative numbers pass, so the caller has to deal with
    // them, as Page does.
    if (ec != std::errc() || end != text.data() + text.size()) return fallback;
    return value;
}

}  // namespace devserver
