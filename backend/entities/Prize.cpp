/*
 * Supplies the JSON definitions for the prize, envelope, album, theme and shop records, and the
 * converters of two families. A prize is chosen by the word in Type, a product by the number in
 * ProductType. The two meet in the envelope, which holds a prize and can itself be sold as a
 * product.
 */
#include "backend/entities/Product.h"

namespace Vornak::Entities {

VORNAK_JSON_DEFINE(PrizeSet)
VORNAK_JSON_DEFINE(Pieces)
VORNAK_JSON_DEFINE(Prize)
VORNAK_JSON_DEFINE(CouponMedia)
VORNAK_JSON_DEFINE(StickerMedia)
VORNAK_JSON_DEFINE(NegativeMedia)
VORNAK_JSON_DEFINE(CouponPrize)
VORNAK_JSON_DEFINE(StickerPrize)
VORNAK_JSON_DEFINE(NegativePrize)
VORNAK_JSON_DEFINE(EnvelopeMedia)
VORNAK_JSON_DEFINE(Envelope)
VORNAK_JSON_DEFINE(Sticker)
VORNAK_JSON_DEFINE(StickerGroup)
VORNAK_JSON_DEFINE(Coupon)
VORNAK_JSON_DEFINE(Skin)

const Json::Converter<Prize>& JsonFamily(Json::Tag<Prize>) {
    // The keys are PrizeType's words rather than enum numbers: "coupon" selects CouponPrize. The
    // prize structs have no constructor that sets Type, so this table is where word and struct are
    // tied together.
    static const Json::FamilyCase<Prize> cases[] = {
        Json::Case<Prize, CouponPrize>(PrizeType::COUPON, "Vornak.Entities.CouponPrize, Vornak"),
        Json::Case<Prize, StickerPrize>(PrizeType::STICKER, "Vornak.Entities.StickerPrize, Vornak"),
        Json::Case<Prize, NegativePrize>(PrizeType::NEGATIVE,
                                         "Vornak.Entities.NegativePrize, Vornak"),
    };
    // The flag is true here and false for the product family, in step with the key being text here
    // and a number there.
    static const Json::Converter<Prize> converter{"Type", true, "PrizeType not supported", cases,
                                                  std::size(cases)};
    return converter;
}

}  // namespace Vornak::Entities

namespace Vornak::Entities::Abstraction {

VORNAK_JSON_DEFINE(Product)

const Json::Converter<Product>& JsonFamily(Json::Tag<Product>) {
    using namespace Products;
    using Enums::ProductType;
    // Each row must use the number that the product's constructor sets. Gem has no row, so it
    // selects no product type.
    static const Json::FamilyCase<Product> cases[] = {
        Json::Case<Product, EnergyProduct>(int(ProductType::Energy),
                                           "Vornak.Entities.Products.EnergyProduct, Vornak"),
        Json::Case<Product, EnvelopeProduct>(int(ProductType::Envelope),
                                             "Vornak.Entities.Products.EnvelopeProduct, Vornak"),
        Json::Case<Product, ThemeProduct>(int(ProductType::Theme),
                                          "Vornak.Entities.Products.ThemeProduct, Vornak"),
    };
    // Built once, on the first call, from the static table above, and then shared by later calls.
    static const Json::Converter<Product> converter{
        "ProductType", false, "ProductType not supported", cases, std::size(cases)};
    return converter;
}

}  // namespace Vornak::Entities::Abstraction

namespace Vornak::Entities::Products {

VORNAK_JSON_DEFINE(EnergyProduct)
VORNAK_JSON_DEFINE(EnvelopeProduct)
VORNAK_JSON_DEFINE(ThemeProduct)

}  // namespace Vornak::Entities::Products

namespace Vornak::Entities::Packages {

VORNAK_JSON_DEFINE(StorePackage)

}  // namespace Vornak::Entities::Packages
