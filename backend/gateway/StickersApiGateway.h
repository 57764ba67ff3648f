#pragma once
// The sticker and coupon albums.
#include "backend/entities/Prize.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class StickersApiGateway : public ApiGateway {
public:
    // GET "/vnext/api/sticker/list".
    static engine::Routine RequestStickersList(
        Action<Json::List<Json::Ptr<Entities::StickerPrize>>> action, ErrorAction error);
    // GET "/vnext/api/coupon/list".
    static engine::Routine RequestCouponsList(
        Action<Json::List<Json::Ptr<Entities::CouponPrize>>> action, ErrorAction error);
};

}  // namespace Vornak::Gateway
