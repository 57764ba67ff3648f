/*
 * Fetches the shop's products and posts purchases, both answered on a request thread.
 */
#include "backend/connect/StoreConnect.h"

#include "backend/connect/ThreadedCall.h"

namespace Vornak::Connect {

void StoreConnect::GetProducts(
    std::string token,
    std::function<void(std::string, Json::Ptr<Entities::Packages::StorePackage>)> action) {
    // A null package can also follow an empty reply, then with an empty message.
    ThreadedCall::Get<Json::Ptr<Entities::Packages::StorePackage>>(
        "/api/store/products", std::move(token), nullptr, std::move(action));
}

void StoreConnect::Purchase(std::string idProduct, std::string token,
                            std::function<void(std::string, bool)> action) {
    // False with an empty message is the server's own answer; with a message, the request failed.
    ThreadedCall::PostMember<bool>("/api/store/purchase", "idProduct", idProduct, std::move(token),
                                   false, std::move(action));
}

}  // namespace Vornak::Connect
