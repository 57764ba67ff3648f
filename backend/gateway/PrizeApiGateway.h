#pragma once
// Using a coupon.
#include <string>

#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class PrizeApiGateway : public ApiGateway {
public:
    // Sent empty: {"status":null}.
    struct ApiResponse {
        Json::Text status;
    };

    // POST "/vnext/api/coupon/{couponId}/use" {"status":null}; text.
    static engine::Routine UseCoupon(std::string couponId, TextAction useAction, ErrorAction error);
};

VORNAK_JSON(PrizeApiGateway::ApiResponse, void, status);

}  // namespace Vornak::Gateway
