/*
 * Reads the error name from a failed reply's body and looks it up in a table of handlers. Evaluate
 * runs the handler found and IsTokenError only reports a match, so both agree on what counts as a
 * token error.
 */
#include "backend/gateway/JwtEvaluator.h"

#include <optional>

#include "backend/gateway/GatewayHooks.h"

namespace Vornak::Gateway {

VORNAK_JSON_DEFINE(JwtEvaluator::JwtToken)

const std::map<std::string, std::function<void()>, std::less<>>& JwtEvaluator::_onError() {
    static const std::map<std::string, std::function<void()>, std::less<>> table = [] {
        auto expire = [] {
            // The hook is looked up at each call, so one set or reset after the table was built
            // still takes effect.
            if (auto& hook = GatewayHooks::Current().InvokeTokenExpiration) hook();
        };
        return std::map<std::string, std::function<void()>, std::less<>>{
            {"TokenExpiredError", expire},
            {"JsonWebTokenError", expire},
        };
    }();
    return table;
}

namespace {

std::optional<std::string> ErrorName(std::string_view body) {
    // The empty test comes first because front() and back() need a character.
    if (body.empty() || (body.front() != '{' && body.back() != '}')) return std::nullopt;
    auto token = Json::Read<JwtEvaluator::JwtToken>(body);
    if (!token || !token->name) return std::nullopt;
    return *token->name;
}

}  // namespace

void JwtEvaluator::Evaluate(std::string_view body) {
    auto name = ErrorName(body);
    if (!name) return;
    const auto& table = _onError();
    if (auto it = table.find(*name); it != table.end()) it->second();
}

bool JwtEvaluator::IsTokenError(std::string_view body) {
    auto name = ErrorName(body);
    return name && _onError().contains(*name);
}

}  // namespace Vornak::Gateway
