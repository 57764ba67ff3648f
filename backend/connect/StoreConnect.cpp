#include "backend/connect/StoreConnect.h"

#include "backend/connect/ThreadedCall.h"
#include "backend/http/JsonObject.h"

namespace Vornak::Connect {

void StoreConnect::GetProducts(
    std::string token,
    std::function<void(std::string, Json::Ptr<Entities::Packages::StorePackage>)> action) {
    ThreadedCall::Get<Json::Ptr<Entities::Packages::StorePackage>>(
        "/api/store/products", std::move(token), nullptr, std::move(action));
}

void StoreConnect::Purchase(std::string idProduct, std::string token,
                            std::function<void(std::string, bool)> action) {
    Trelmo::Request::JsonText body{
        Trelmo::Request::JsonObject(Json::WriteSettings{}).Add("idProduct", idProduct).Text()};
    ThreadedCall::Post<bool>("/api/store/purchase", body, ThreadedCall::Writing::Off,
                             std::move(token), false, std::move(action));
}

}  // namespace Vornak::Connect
