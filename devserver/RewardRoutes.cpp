// Rewards, push-notification settings and the shop.
#include "backend/entities/NotificationNormal.h"
#include "backend/entities/Product.h"
#include "devserver/Routes.h"

namespace devserver {

void AddRewardRoutes(RouteContext& ctx) {
    // Builds a handler that sends one fixture file as it stands, the same for every player. The
    // handler keeps the name as a bare pointer, so it must be given a string literal or something
    // that lives as long; a temporary string's c_str() would dangle by the time a request comes.
    // It also keeps a reference to ctx.
    auto fixture = [&ctx](const char* name) {
        return [&ctx, name](const httplib::Request&, Account&, State&) {
            return Reply::Json(ctx.fixtures.Text(name));
        };
    };
    On(ctx, Verb::Get, "/api/push-notification/list", fixture("push-notifications.json"));
    On(ctx, Verb::Get, "/vnext/api/sticker/list", fixture("stickers.json"));
    On(ctx, Verb::Get, "/vnext/api/coupon/list", fixture("coupons.json"));
    On(ctx, Verb::Get, "/api/dashboard/energy/history", fixture("energy-history.json"));
    On(ctx, Verb::Get, "/api/store/products", fixture("products.json"));
    // The envelope's id is needed for the route to match but does not affect the answer: each
    // envelope opens to the same fixture. The body is still read, so a malformed one is refused.
    On(ctx, Verb::Post, "/vnext/api/envelope/open/([^/]+)",
       [&ctx](const httplib::Request& req, Account&, State&) {
           if (auto body = ReadBody<EmptyBody>(req); !body) return BadBody(body.error());
           return Reply::Json(ctx.fixtures.Text("envelope-open.json"));
       });

    On(ctx, Verb::Get, "/api/push-notification/consents",
       [](const httplib::Request&, Account& account, State&) {
           return Reply::Record(account.pushConsent);
       });
    On(ctx, Verb::Post, "/api/push-notification/consents",
       [](const httplib::Request& req, Account& account, State&) {
           auto consent =
               ReadBody<E::PushNotificationConsent>(req, {"EventResult", "EnvelopeSent"});
           if (!consent) return BadBody(consent.error());
           // The stored consent is replaced as a whole, not merged, which is why both members are
           // required in the body. The next GET returns what was stored here.
           account.pushConsent = std::move(*consent);
           return Reply::Text("OK");
       });

    // Both segments are user input: they are taken from the raw path, each
    // decoded on its own.
    On(ctx, Verb::Post, "/api/content-code/access-content/(.+)/use-key/(.+)",
       [](const httplib::Request& req, Account&, State& s) {
           if (auto body = ReadBody<EmptyBody>(req); !body) return BadBody(body.error());
           auto segments = Segments(req);
           // A well-formed path has six segments: "api", "content-code", "access-content", the
           // code, "use-key" and the key. That puts the code at index 3 and the key at index 5.
           // Any other count, such as one caused by an unescaped slash in the code, is refused
           // before the indexes are used.
           if (segments.size() != 6) return Reply::Refused(400, "Malformed code path");
           for (const auto& code :
                s.fixtures->Read<std::vector<StoreCodeFixture>>("store-codes.json")) {
               if (code.Code != segments[3]) continue;
               // The first entry with the code decides. A wrong key, or an entry without a reply,
               // is answered with a default StoreCodeResponse and a normal status; the 404 is left
               // for a code that is not in the list.
               if (code.Key == segments[5] && code.Reply) return Reply::Record(*code.Reply);
               return Reply::Record(E::StoreCodeResponse{});
           }
           return Reply::Refused(404, "Code not found");
       });

    On(ctx, Verb::Post, "/vnext/api/coupon/([^/]+)/use",
       [](const httplib::Request& req, Account&, State& s) {
           // The status member must be present, but its value is not looked at. The coupon is then
           // searched for by id, and finding it is enough for the answer.
           if (auto body = ReadBody<CouponUseBody>(req, {"status"}); !body)
               return BadBody(body.error());
           for (const auto& coupon :
                s.fixtures->Read<std::vector<E::Ptr<E::CouponPrize>>>("coupons.json")) {
               if (coupon->_id == std::string(req.matches[1])) return Reply::Text("Coupon used");
           }
           return Reply::Refused(404, "Coupon not found");
       });

    On(ctx, Verb::Post, "/api/store/purchase",
       [](const httplib::Request& req, Account& account, State& s) {
           auto body = ReadBody<ProductIdBody>(req, {"idProduct"});
           if (!body) return BadBody(body.error());
           auto store = s.fixtures->Read<E::Packages::StorePackage>("products.json");
           // A store without a product list is treated as an empty one, so the loop does nothing
           // and the request ends in the 404.
           for (const auto& product :
                store.Products.value_or(std::vector<E::Ptr<E::Abstraction::Product>>{})) {
               if (product->_id != body->idProduct) continue;
               E::Player& player = *account.dashboard->Player;
               auto purchase = std::make_shared<E::Purchase>();
               purchase->ProductBought = product;
               purchase->PurchaseDate = E::DateTime::UtcNow();
               purchase->Quantity = 1;
               // The list is absent until the first purchase and must be created before it is
               // appended to.
               if (!player.Purchases) player.Purchases.emplace();
               player.Purchases->push_back(purchase);
               // The cast gives null for other kinds of product, which are recorded as bought
               // without further effect. An energy product also adds its amount at once: 5 energy
               // and a reward of 10 make 15.
               if (auto energy = std::dynamic_pointer_cast<E::Products::EnergyProduct>(product)) {
                   player.Energy += energy->EnergyToReward;
               }
               State::Touch(account);
               return Reply::Json("true");
           }
           return Reply::Refused(404, "Product not found");
       });
}

}  // namespace devserver
