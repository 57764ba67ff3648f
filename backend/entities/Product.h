/*
 * Declares the colour themes and the products that sell them, along with energy and envelopes.
 * Products share a name key and a price in tickets, and each concrete type adds what the buyer
 * receives. The constructors set ProductType, which the JSON converter uses to choose the type
 * again on reading.
 */
#pragma once
// The shop's products and colour themes.
#include "backend/entities/Enums.h"
#include "backend/entities/Prize.h"

namespace Vornak::Entities {

// A colour theme; each colour is a text "R:r;G:g;B:b" with fractional parts.
struct Skin : MongoDB::Shared {
    Text Name;
    double Price = 0;
    Text BackgroundImageUrl;
    Text PrimaryColor;
    Text SecondaryColor;
    Text BackgroundColor;
    Text AlternateColor;
    Text PrimaryFontColor;
    Text SecondaryFontColor;
    Text GradientLeftColor;
    Text GradientRightColor;
};
VORNAK_JSON(Skin, MongoDB::Shared, Name, Price, BackgroundImageUrl, PrimaryColor, SecondaryColor,
            BackgroundColor, AlternateColor, PrimaryFontColor, SecondaryFontColor,
            GradientLeftColor, GradientRightColor);

}  // namespace Vornak::Entities

namespace Vornak::Entities::Abstraction {

// The base of the product family, chosen by ProductType (Gem has no record).
struct Product : MongoDB::Shared {
    VORNAK_JSON_FAMILY_ROOT(Product);
    // Needed because StorePackage holds its products through base pointers.
    virtual ~Product() = default;
    PrefixedKey<KeyPrefixes::ProductName> NameKey;
    int TicketsCost = 0;
    // Starts as Energy, so a derived type has to set its own value in its constructor or it would
    // be taken for an energy product.
    Enums::ProductType ProductType = Enums::ProductType::Energy;

protected:
    // Protected, so a product exists just as one of the concrete types and cannot be sliced by
    // copying.
    Product() = default;
    Product(const Product&) = default;
    Product& operator=(const Product&) = default;
};
VORNAK_JSON(Product, MongoDB::Shared, NameKey, TicketsCost, ProductType);
VORNAK_JSON_FAMILY(Product);

}  // namespace Vornak::Entities::Abstraction

namespace Vornak::Entities::Products {

struct EnergyProduct : Abstraction::Product {
    EnergyProduct() { ProductType = Enums::ProductType::Energy; }
    int EnergyToReward = 0;
};
VORNAK_JSON(EnergyProduct, Abstraction::Product, EnergyToReward);

struct EnvelopeProduct : Abstraction::Product {
    EnvelopeProduct() { ProductType = Enums::ProductType::Envelope; }
    // Qualified because the member hides the type of the same name; ThemeProduct does the same
    // with Skin.
    Ptr<Entities::Envelope> Envelope;
};
VORNAK_JSON(EnvelopeProduct, Abstraction::Product, Envelope);

struct ThemeProduct : Abstraction::Product {
    ThemeProduct() { ProductType = Enums::ProductType::Theme; }
    Ptr<Entities::Skin> Skin;
};
VORNAK_JSON(ThemeProduct, Abstraction::Product, Skin);

}  // namespace Vornak::Entities::Products

namespace Vornak::Entities::Packages {

// The shop's catalogue.
struct StorePackage {
    // One list mixes the product types; ProductType tells them apart element by element.
    List<Ptr<Abstraction::Product>> Products;
};
VORNAK_JSON(StorePackage, void, Products);

}  // namespace Vornak::Entities::Packages
