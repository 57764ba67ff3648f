/*
 * Returns two list requests straight from Get; they differ only in the path and in the prize type
 * the elements are read as. Nothing is kept between calls, so a caller that wants the list again
 * makes a new request.
 */
#include "backend/gateway/StickersApiGateway.h"

namespace Vornak::Gateway {

engine::Routine StickersApiGateway::RequestStickersList(
    Action<Json::List<Json::Ptr<Entities::StickerPrize>>> action, ErrorAction error) {
    return Get<Json::List<Json::Ptr<Entities::StickerPrize>>>("/vnext/api/sticker/list",
                                                              std::move(action), std::move(error));
}

engine::Routine StickersApiGateway::RequestCouponsList(
    Action<Json::List<Json::Ptr<Entities::CouponPrize>>> action, ErrorAction error) {
    return Get<Json::List<Json::Ptr<Entities::CouponPrize>>>("/vnext/api/coupon/list",
                                                             std::move(action), std::move(error));
}

}  // namespace Vornak::Gateway
