#pragma once
// Token errors in the body of a failed reply: "TokenExpiredError" and
// "JsonWebTokenError" start the session-expiry handling, before the caller's
// error callback runs. Anything else (no JSON object, no name, another name)
// does nothing.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "backend/json/Json.h"

namespace Vornak::Gateway {

class JwtEvaluator {
public:
    struct JwtToken {
        Json::Text name;
        Json::Text message;
        Json::DateTime expiredAt;
    };

    static void Evaluate(std::string_view body);
    // The body names one of those token errors.
    static bool IsTokenError(std::string_view body);

private:
    static const std::map<std::string, std::function<void()>, std::less<>>& _onError();
};

VORNAK_JSON(JwtEvaluator::JwtToken, void, name, message, expiredAt);

}  // namespace Vornak::Gateway
