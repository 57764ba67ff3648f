/*
 * Posts a default ApiResponse to the path of a single coupon. The couponId goes into the path as
 * given, without passing through Segment.
 */
#include "backend/gateway/PrizeApiGateway.h"

namespace Vornak::Gateway {

VORNAK_JSON_DEFINE(PrizeApiGateway::ApiResponse)

engine::Routine PrizeApiGateway::UseCoupon(std::string couponId, TextAction useAction,
                                           ErrorAction error) {
    return Post("/vnext/api/coupon/" + couponId + "/use", ApiResponse{}, std::move(useAction),
                std::move(error));
}

}  // namespace Vornak::Gateway
