#pragma once
// Prizes (stickers, coupons or nothing) and the envelopes they come in.
#include "backend/entities/Constants.h"
#include "backend/entities/Translation.h"

namespace Vornak::Entities {

// The prize words of Prize.Type.
struct PrizeType {
    static constexpr std::string_view COUPON = "coupon";
    static constexpr std::string_view STICKER = "sticker";
    static constexpr std::string_view NEGATIVE = "negative";
};

struct PrizeSet {
    Ptr<Translation<Text>> Name;
    Ptr<Translation<Text>> Rules;
};
VORNAK_JSON(PrizeSet, void, Name, Rules);

// Progress of a prize that comes in pieces.
struct Pieces {
    int Has = 0;
    int Total = 0;
    bool IsCompleted = false;
};
VORNAK_JSON(Pieces, void, Has, Total, IsCompleted);

// The base of the prize family, chosen by the text Type. Type stays null
// until read; the app never builds prizes.
struct Prize {
    VORNAK_JSON_FAMILY_ROOT(Prize);
    virtual ~Prize() = default;
    Text _id;
    Text Type;  // one of PrizeType's words
    DateTime Received;
    Ptr<PrizeSet> Set;
    Ptr<Entities::Pieces> Pieces;  // null: the prize is whole
};
VORNAK_JSON(Prize, void, _id, Type, Received, Set, Pieces);
VORNAK_JSON_FAMILY(Prize);

struct CouponMedia {
    Text PrizeImage;
};
VORNAK_JSON(CouponMedia, void, PrizeImage);

struct StickerMedia {
    Text Image;
};
VORNAK_JSON(StickerMedia, void, Image);

struct NegativeMedia {
    Text Image;
};
VORNAK_JSON(NegativeMedia, void, Image);

struct CouponPrize : Prize {
    Ptr<Translation<Text>> Name;
    Text Code;
    DateTime ExpiresOn;
    float AfterReceived_ExpiresIn_ms = 0;
    Ptr<CouponMedia> Media;
};
VORNAK_JSON(CouponPrize, Prize, Name, Code, ExpiresOn, AfterReceived_ExpiresIn_ms, Media);

struct StickerPrize : Prize {
    Ptr<StickerMedia> Media;
    bool HasSticker = false;
    int Index = 0;
};
VORNAK_JSON(StickerPrize, Prize, Media, HasSticker, Index);

struct NegativePrize : Prize {
    Ptr<NegativeMedia> Media;
};
VORNAK_JSON(NegativePrize, Prize, Media);

struct EnvelopeMedia {
    Text Icon;
    Text Logo;
    Text Image;
    Text Body;
    Text Background;
    Text FlapOpened;
    Text FlapClosed;
};
VORNAK_JSON(EnvelopeMedia, void, Icon, Logo, Image, Body, Background, FlapOpened, FlapClosed);

struct Envelope {
    Text _id;
    Text Name;
    Ptr<Entities::Prize> Prize;
    Ptr<EnvelopeMedia> Media;
};
VORNAK_JSON(Envelope, void, _id, Name, Prize, Media);

// Album records no request uses.
struct Sticker {
    Text _id;
};
VORNAK_JSON(Sticker, void, _id);

struct StickerGroup {
    Text _id;
    Ptr<Translation<Text>> Name;  // per-language names
};
VORNAK_JSON(StickerGroup, void, _id, Name);

// An older coupon record that no request uses.
struct Coupon {
    Text Code;
    DateTime ExpirationDate;
    int MaxDaysForUse = 0;
    int MaxDaysForUseWhenOpen = 0;
    PrefixedKey<KeyPrefixes::CouponRules> CouponRulesKey;
    PrefixedKey<KeyPrefixes::CouponTitle> CouponTitleKey;
    DateTime DueDate;
    DateTime MaxDueDate;
};
VORNAK_JSON(Coupon, void, Code, ExpirationDate, MaxDaysForUse, MaxDaysForUseWhenOpen,
            CouponRulesKey, CouponTitleKey, DueDate, MaxDueDate);

}  // namespace Vornak::Entities
