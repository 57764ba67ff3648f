#include "backend/gateway/JwtEvaluator.h"

#include "backend/gateway/GatewayHooks.h"

namespace Vornak::Gateway {

VORNAK_JSON_DEFINE(JwtEvaluator::JwtToken)

const std::map<std::string, std::function<void()>, std::less<>>& JwtEvaluator::_onError() {
    static const std::map<std::string, std::function<void()>, std::less<>> table = [] {
        auto expire = [] {
            if (auto& hook = GatewayHooks::Current().InvokeTokenExpiration) hook();
        };
        return std::map<std::string, std::function<void()>, std::less<>>{
            {"TokenExpiredError", expire},
            {"JsonWebTokenError", expire},
        };
    }();
    return table;
}

void JwtEvaluator::Evaluate(std::string_view body) {
    if (body.empty() || (body.front() != '{' && body.back() != '}')) return;
    auto token = Json::Read<JwtToken>(body);
    if (!token || !token->name) return;
    const auto& table = _onError();
    if (auto it = table.find(*token->name); it != table.end()) it->second();
}

}  // namespace Vornak::Gateway
