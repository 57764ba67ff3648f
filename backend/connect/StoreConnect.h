#pragma once
// The shop (see ThreadedCall.h).
#include <functional>
#include <string>

#include "backend/entities/Product.h"

namespace Vornak::Connect {

class StoreConnect {
public:
    // GET "/api/store/products".
    static void GetProducts(
        std::string token,
        std::function<void(std::string, Json::Ptr<Entities::Packages::StorePackage>)> action);
    // POST "/api/store/purchase" {idProduct} (off).
    static void Purchase(std::string idProduct, std::string token,
                         std::function<void(std::string, bool)> action);
};

}  // namespace Vornak::Connect
