// Joining a campaign: the player comes from the token; a joined campaign
// leaves that player's dashboard, so the next dashboard shows no card that
// offers it again.
#include <algorithm>

#include "devserver/Routes.h"

namespace devserver {

void AddCampaignRoutes(RouteContext& ctx) {
    On(ctx, Verb::Post, "/api/campaign/join/([^/]+)",
       [](const httplib::Request& req, Account& account, State&) {
           if (auto body = ReadBody<EmptyBody>(req); !body) return BadBody(body.error());
           const auto segments = Segments(req);
           const std::string id = segments.empty() ? std::string() : segments.back();
           if (account.joinedCampaigns.count(id))
               return Reply::Refused(409, "Campaign already joined");
           if (!FindEntry<E::Entries::CampaignEntry>(*account.dashboard, id))
               return Reply::Refused(404, "Campaign not found");
           account.joinedCampaigns.insert(id);
           auto& entries = *account.dashboard->Entries;
           std::erase_if(entries, [&](const auto& entry) {
               return entry && entry->_id == id &&
                      entry->EntryType == E::Enums::EntryType::Campaign;
           });
           State::Touch(account);
           StatusReply reply;
           reply.status = "joined";
           return Reply::Record(reply);
       });
}

}  // namespace devserver
