#pragma once
// How the local back end's endpoints are registered: each area's file adds
// its routes through On() (a valid session required) or OnPublic().
#include <httplib.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/DevRecords.h"
#include "devserver/World.h"

namespace devserver {

struct RouteContext {
    httplib::Server& server;
    World& world;
    const Fixtures& fixtures;
    const DevServerOptions& options;
    std::string baseUrl;
    std::atomic<long long>& longPollHoldMs;
    int maxHeldPolls = 0;
};

enum class Verb { Get, Post, Put };

// A version file cut short: a 200 whose body does not read.
inline constexpr const char* kUnreadableVersionFile = "{\"Released\": tru";

using AccountHandler = std::function<Reply(const httplib::Request&, Account&, State&)>;
using PublicHandler = std::function<Reply(const httplib::Request&)>;

// The handler runs under the world's lock with the caller's account; a
// missing, unknown or expired token is refused with the back end's token
// error first.
void On(RouteContext& ctx, Verb verb, const std::string& pattern, AccountHandler handler);
void OnPublic(RouteContext& ctx, Verb verb, const std::string& pattern, PublicHandler handler);

// The session of a request's Authorization header (its whole value).
Session RequestSession(const World& world, const httplib::Request& req);
// The 401 a real back end sends for a token it does not accept.
Reply TokenRefusal(Session::Status status);
Reply BadBody(const Vornak::Json::ReadError& error);

// The request body read as T, strictly (Vornak::Json::ReadStrict), so a
// client whose body departs from the record fails here instead of passing
// unnoticed: `required` are the members that every client's body carries.
template <class T>
Vornak::Json::ReadResult<T> ReadBody(const httplib::Request& req,
                                     std::initializer_list<std::string_view> required = {}) {
    return Vornak::Json::ReadStrict<T>(req.body, required);
}

// The raw path's segments, each percent-decoded on its own, so a user-input
// segment holding "/" or "?" stays one segment.
std::vector<std::string> Segments(const httplib::Request& req);
// A query parameter as an integer; `fallback` when absent or not a number.
int QueryInt(const httplib::Request& req, const char* name, int fallback);
// The [skip, skip + limit) slice of `items`; limit 0 means the whole rest.
template <class T>
std::vector<T> Page(const std::vector<T>& items, int skip, int limit) {
    std::vector<T> out;
    if (skip < 0) skip = 0;
    for (std::size_t i = static_cast<std::size_t>(skip); i < items.size(); ++i) {
        if (limit > 0 && out.size() >= static_cast<std::size_t>(limit)) break;
        out.push_back(items[i]);
    }
    return out;
}

// One call per area.
void AddServiceRoutes(RouteContext& ctx);
void AddSessionRoutes(RouteContext& ctx);
void AddLeagueRoutes(RouteContext& ctx);
void AddFeedRoutes(RouteContext& ctx);
void AddRewardRoutes(RouteContext& ctx);
void AddQuizRoutes(RouteContext& ctx);
void AddCampaignRoutes(RouteContext& ctx);
void AddProfileRoutes(RouteContext& ctx);
void AddTimeShakeRoutes(RouteContext& ctx);
void AddAuthRoutes(RouteContext& ctx);
void AddPasswordRoutes(RouteContext& ctx);
void AddHighlightRoutes(RouteContext& ctx);

}  // namespace devserver
