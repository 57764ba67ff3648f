// Leagues: joining, leaving, pages, administration, and the league results
// of an event. A league's access key is its code, the text its members share.
#include <algorithm>
#include <cctype>

#include "backend/entities/PaginatedResponse.h"
#include "devserver/Routes.h"

namespace devserver {

namespace {

using Members = E::List<E::Ptr<E::LeagueDashboard>>;
using Status = E::Enums::CompetitorLeagueStatus;

// Members are matched on this id. An account without one gives an empty string.
std::string IdOf(const Account& account) {
    return account.dashboard->_id.value_or("");
}

Reply True() {
    return Reply::Json("true");
}
Reply NoLeague() {
    return Reply::Refused(404, "League not found");
}
Reply NotMember() {
    return Reply::Refused(403, "Player is not a member of this league");
}
Reply NotAdmin() {
    return Reply::Refused(403, "Player is not the administrator of this league");
}

// False for everyone when the league has no administrator record.
bool IsAdmin(const E::League& league, const std::string& id) {
    return league.Administrator && league.Administrator->_id == id;
}

// Hands back the list's own record rather than a copy, so a change made through it shows in the
// league. An absent list and an unknown id both give null.
E::Ptr<E::LeagueDashboard> FindIn(const Members& members, const std::string& id) {
    if (!members) return nullptr;
    for (const auto& member : *members) {
        if (member->DashboardId == id) return member;
    }
    return nullptr;
}

// The administrator counts as a member even without an entry in Approved; a waiting player does
// not count.
bool IsMember(const E::League& league, const std::string& id) {
    return IsAdmin(league, id) || FindIn(league.Approved, id) != nullptr;
}

// Removes the member from the list and hands the record over, so that PutIn can file it elsewhere.
// Null means the id was not there and nothing changed, which lets callers try one list after
// another.
E::Ptr<E::LeagueDashboard> TakeFrom(Members& members, const std::string& id) {
    auto member = FindIn(members, id);
    if (member) members->erase(std::find(members->begin(), members->end(), member));
    return member;
}

// Sets the status together with the list, so the two agree. It does not look for duplicates:
// callers first check with FindIn or take the member out with TakeFrom.
void PutIn(Members& members, E::Ptr<E::LeagueDashboard> member, Status status) {
    member->Status = status;
    if (!members) members.emplace();
    members->push_back(std::move(member));
}

// The account must have a dashboard with a Player, as both are read without a check. The status is
// left for PutIn to set. DashboardId is the field that FindIn compares.
E::Ptr<E::LeagueDashboard> Participant(const Account& account, const E::League& league,
                                       bool admin) {
    auto member = std::make_shared<E::LeagueDashboard>();
    member->_id = account.dashboard->_id;
    member->Name = account.dashboard->Player->Name;
    member->EntryDate = E::DateTime::UtcNow();
    member->LeagueId = league._id;
    member->DashboardId = account.dashboard->_id;
    member->IsAdmin = admin;
    return member;
}

// The league as the requesting player sees it: only its administrator sees
// the waiting list.
E::Ptr<E::League> View(const E::League& league, const std::string& id) {
    // The fields below depend on who asks, so they are set on a clone and the stored league stays
    // the same for everyone.
    auto view = Clone(league);
    bool admin = IsAdmin(league, id);
    int waiting = league.Waiting ? static_cast<int>(league.Waiting->size()) : 0;
    view->IsAdministrator = admin;
    view->IsParticipating = IsMember(league, id);
    view->CurrentParticipant = FindIn(view->Approved, id);
    // Must run before Waiting is dropped below: this is how a waiting player still gets their own
    // record while the rest of the list stays hidden.
    if (!view->CurrentParticipant) view->CurrentParticipant = FindIn(view->Waiting, id);
    view->WaitingCount = waiting;
    // With 3 players waiting, the administrator gets 3 in both fields, while others get 3 in
    // WaitingCount and 0 here.
    view->WaitingParticipantsAmount = admin ? waiting : 0;
    if (!admin) view->Waiting.reset();
    return view;
}

// skip and limit page the approved members, not leagues. View has already picked
// CurrentParticipant from the full list, so players find themselves even when their entry falls
// outside the page.
Reply LeaguePage(const E::League& league, const std::string& id, int skip, int limit) {
    Vornak::Connect::PaginatedResponse<E::Ptr<E::League>> page;
    page.Data = View(league, id);
    if (page.Data->Approved) page.Data->Approved = Page(*page.Data->Approved, skip, limit);
    page.Success = true;
    page.CurrentSkip = skip;
    page.CurrentLimit = limit;
    // Counts what the page really holds, not the limit: skip 20 with 4 members left gives 24. An
    // empty page leaves NextSkip equal to skip.
    page.NextSkip =
        skip + (page.Data->Approved ? static_cast<int>(page.Data->Approved->size()) : 0);
    return Reply::Record(page);
}

Reply RequestToEnter(const httplib::Request& req, Account& account, State& s) {
    auto body = ReadBody<LeagueJoinBody>(req, {"idLeague"});
    if (!body) return BadBody(body.error());
    auto league = s.FindLeague(body->idLeague.value_or(""));
    if (!league) return NoLeague();
    std::string id = IdOf(account);
    // The administrator is tested apart from the lists, so the refusal does not depend on an entry
    // in Approved.
    if (IsAdmin(*league, id))
        return Reply::Refused(400, "Player is an administrator, you can not require this");
    // PutIn would add a second entry, so a repeated request has to stop here. Expelled is not
    // searched, so a rejected player may ask again.
    if (FindIn(league->Approved, id) || FindIn(league->Waiting, id)) {
        return Reply::Refused(400, "Player has already requested this");
    }
    bool keyed = league->HasAccessKey.value_or(false);
    // Only a key that was sent and differs is refused, and this holds for a public league too. A
    // request with no key goes on and may end in the waiting list. Without HasAccessKey, a sent
    // key is ignored.
    if (keyed && body->accessKey && body->accessKey != league->Code)
        return Reply::Refused(400, "Wrong access key");
    // Public leagues and a right key let the player in; other requests wait
    // for the administrator.
    bool admitted = league->IsPublic || (keyed && body->accessKey == league->Code);
    if (admitted) {
        PutIn(league->Approved, Participant(account, *league, false), Status::Approved);
    } else {
        PutIn(league->Waiting, Participant(account, *league, false), Status::Waiting);
    }
    return True();
}

Reply Exit(const httplib::Request& req, Account& account, State& s) {
    auto body = ReadBody<LeagueJoinBody>(req, {"idLeague"});
    if (!body) return BadBody(body.error());
    auto league = s.FindLeague(body->idLeague.value_or(""));
    if (!league) return NoLeague();
    std::string id = IdOf(account);
    // Create also lists the administrator in Approved, so without this check TakeFrom would remove
    // that entry while Administrator stayed set.
    if (IsAdmin(*league, id))
        return Reply::Refused(400, "The administrator can not leave the league");
    // Waiting is tried only when Approved has no such player, so leaving also withdraws a request
    // that is still pending.
    if (!TakeFrom(league->Approved, id) && !TakeFrom(league->Waiting, id)) return NotMember();
    return True();
}

Reply Create(const httplib::Request& req, Account& account, State& s) {
    auto body =
        ReadBody<CreateLeagueBody>(req, {"nameLeague", "dateEnd", "image", "tournamentsLeague"});
    if (!body) return BadBody(body.error());
    if (body->nameLeague.value_or("").empty())
        return Reply::Refused(400, "League name is required");
    auto league = std::make_shared<E::League>();
    league->_id = s.NewId();
    // Draws six-character codes until one is free. The new league is not in the state yet, so the
    // search can not find the league itself. The cast to unsigned char is needed because toupper
    // is undefined for negative values.
    do {
        std::string code = s.NewToken().substr(0, 6);
        for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        league->Code = code;
    } while (s.FindLeagueByCode(*league->Code));
    league->Name = body->nameLeague;
    league->DateEnd = body->dateEnd;
    league->Tournaments = body->tournamentsLeague;
    // Only the fact that a non-empty image came is kept, not the image.
    league->HasUploadedIcon = !body->image.value_or("").empty();
    // With this off, RequestToEnter does not admit a player by the code: the request waits unless
    // the league is public.
    league->HasAccessKey = false;
    league->Administrator = std::make_shared<E::ParticipantLeague>();
    league->Administrator->_id = account.dashboard->_id;
    league->Administrator->Name = account.dashboard->Player->Name;
    league->Administrator->Status = Status::Approved;
    league->Waiting.emplace();
    // The creator is entered as an approved member as well as Administrator, since member pages
    // and event results are built from Approved.
    PutIn(league->Approved, Participant(account, *league, true), Status::Approved);
    // Added last, once the league is complete.
    s.leagues.push_back(league);
    return True();
}

// Both status changes; without participant ids every waiting one changes.
Reply ChangeStatus(const httplib::Request& req, Account& account, State& s, bool all) {
    // The form for all players does not ask for idDashboardParticipants, as the ids then come from
    // the league itself.
    auto body = all ? ReadBody<ParticipantStatusBody>(req, {"idLeague", "competitorLeagueStatus"})
                    : ReadBody<ParticipantStatusBody>(
                          req, {"idLeague", "idDashboardParticipants", "competitorLeagueStatus"});
    if (!body) return BadBody(body.error());
    auto league = s.FindLeague(body->idLeague.value_or(""));
    if (!league) return NoLeague();
    std::string id = IdOf(account);
    // Tested before the administrator check so that outsiders and ordinary members get different
    // refusals.
    if (!IsMember(*league, id)) return NotMember();
    if (!IsAdmin(*league, id)) return NotAdmin();
    std::vector<std::string> ids;
    // The ids are copied first because the loop below takes members out of Waiting, which would
    // invalidate an iteration over that list.
    if (all) {
        if (league->Waiting) {
            for (const auto& member : *league->Waiting)
                ids.push_back(member->DashboardId.value_or(""));
        }
    } else if (body->idDashboardParticipants) {
        for (const auto& participant : *body->idDashboardParticipants)
            ids.push_back(participant.value_or(""));
    }
    for (const std::string& participant : ids) {
        if (participant == id) continue;  // the administrator stays
        // Waiting is searched first, then Approved, so an approved player can be rejected or sent
        // back to waiting. Expelled is not searched, so a rejected player can not be restored
        // here. Unknown ids are skipped without an error.
        auto member = TakeFrom(league->Waiting, participant);
        if (!member) member = TakeFrom(league->Approved, participant);
        if (!member) continue;
        // The member is in no list at this point. A status added to the enum needs a case here, or
        // the player would drop out of the league.
        switch (body->competitorLeagueStatus) {
            case Status::Approved:
                PutIn(league->Approved, member, Status::Approved);
                break;
            case Status::Rejected:
                PutIn(league->Expelled, member, Status::Rejected);
                break;
            case Status::Waiting:
                PutIn(league->Waiting, member, Status::Waiting);
                break;
        }
    }
    // Answers with the first ten approved members as they stand after the changes.
    return LeaguePage(*league, id, 0, 10);
}

Reply Update(const httplib::Request& req, Account& account, State& s) {
    auto body = ReadBody<E::Packages::UpdateLeaguePackage>(
        req, {"LeagueId", "Name", "EndDate", "Tournaments", "Image"});
    if (!body) return BadBody(body.error());
    auto league = s.FindLeague(body->LeagueId.value_or(""));
    if (!league) return NoLeague();
    std::string id = IdOf(account);
    if (!IsMember(*league, id)) return NotMember();
    if (!IsAdmin(*league, id)) return NotAdmin();
    // An empty or absent name keeps the old one. The end date below is copied without such a
    // check, and tournaments are replaced only when sent.
    if (!body->Name.value_or("").empty()) league->Name = body->Name;
    league->DateEnd = body->EndDate;
    if (body->Tournaments) league->Tournaments = body->Tournaments;
    if (body->Image) league->HasUploadedIcon = true;
    return True();
}

// This set is separate from IsPublic: it opens a league's event results to players outside it,
// while IsPublic decides on joining and on reading the league's page.
bool IsOpenToEveryone(const State& s, const E::League& league) {
    return s.openLeagues.count(league._id.value_or("")) > 0;
}

// Gathers the members' answers for one event. Despite the name, the list is not cut at ten.
Reply TopTen(const httplib::Request& req, Account& account, State& s) {
    std::string eventId = req.matches[1];
    auto league = s.FindLeague(req.matches[2]);
    if (!league) return NoLeague();
    const std::string id = IdOf(account);
    const bool open = IsOpenToEveryone(s, *league);
    if (!IsMember(*league, id) && !open) return NotMember();
    E::ParticipantsLeagueResult result;
    result.Name = league->Name;
    result.ParticipantsAnswers.emplace();
    std::vector<std::string> members;
    if (league->Approved)
        for (const auto& member : *league->Approved)
            members.push_back(member->DashboardId.value_or(""));
    // In an open league, a player from outside is added last so that their own answer shows too.
    // The search keeps a member from appearing twice.
    if (open && std::find(members.begin(), members.end(), id) == members.end())
        members.push_back(id);
    for (const auto& memberId : members) {
        const Account* player = s.ByDashboard(memberId);
        if (!player) continue;
        auto event = FindEntry<E::Entries::EventEntry>(*player->dashboard, eventId);
        // Players without this event or without an answer are left out and use up no position.
        if (!event || !event->PlayersAnswers || event->PlayersAnswers->empty()) continue;
        // Only the first answer counts. It is cloned because the name, id and position filled in
        // below belong to this reply, not to the stored guess.
        auto answers = Clone(*event->PlayersAnswers->front());
        // A guess kept without its sender's ids still belongs to that player.
        if (!answers->DashboardId) answers->DashboardId = memberId;
        if (!answers->PlayerName && player->dashboard->Player)
            answers->PlayerName = player->dashboard->Player->Name;
        // Numbered in member order, not by score: if the second of three members has no answer,
        // the first gets 1 and the third gets 2.
        answers->Position = static_cast<int>(result.ParticipantsAnswers->size()) + 1;
        result.ParticipantsAnswers->push_back(answers);
    }
    return Reply::Record(result);
}

// The leagues the player belongs to (a waiting request counts for the hub).
std::vector<E::Ptr<E::League>> LeaguesOf(const State& s, const std::string& id, bool withWaiting) {
    std::vector<E::Ptr<E::League>> out;
    for (const auto& league : s.leagues) {
        // Each league goes through View, so a player who is not its administrator gets no waiting
        // list.
        if (IsMember(*league, id) || (withWaiting && FindIn(league->Waiting, id)))
            out.push_back(View(*league, id));
    }
    return out;
}

}  // namespace

void AddLeagueRoutes(RouteContext& ctx) {
    On(ctx, Verb::Post, "/api/requestToEnterLeague", RequestToEnter);
    On(ctx, Verb::Post, "/api/exitLeague", Exit);
    On(ctx, Verb::Post, "/api/createleague", Create);
    On(ctx, Verb::Post, "/api/changeStatusParticipant",
       [](const httplib::Request& req, Account& a, State& s) {
           return ChangeStatus(req, a, s, false);
       });
    On(ctx, Verb::Post, "/api/changeAllStatusParticipants",
       [](const httplib::Request& req, Account& a, State& s) {
           return ChangeStatus(req, a, s, true);
       });
    On(ctx, Verb::Post, "/api/leagues/update", Update);
    // The event id may not contain a semicolon, so the path splits at the first one: event before
    // it, league after it.
    On(ctx, Verb::Get, "/api/event/leagues/playersanswers/([^/;]+);([^/]+)", TopTen);

    // Members see every league they are in; a public league is open to all.
    On(ctx, Verb::Get, "/api/getLeague/([^/]+)",
       [](const httplib::Request& req, Account& account, State& s) {
           auto league = s.FindLeague(req.matches[1]);
           if (!league) return NoLeague();
           std::string id = IdOf(account);
           if (!league->IsPublic && !IsMember(*league, id) && !FindIn(league->Waiting, id))
               return NotMember();
           return LeaguePage(*league, id, QueryInt(req, "skip", 0), QueryInt(req, "limit", 10));
       });

    On(ctx, Verb::Get, "/api/league/([^/]+)/admin/awaiting-approval",
       [](const httplib::Request& req, Account& account, State& s) {
           auto league = s.FindLeague(req.matches[1]);
           if (!league) return NoLeague();
           std::string id = IdOf(account);
           if (!IsMember(*league, id)) return NotMember();
           if (!IsAdmin(*league, id)) return NotAdmin();
           // An absent waiting list is treated as an empty one.
           std::vector<E::Ptr<E::LeagueDashboard>> waiting =
               league->Waiting ? *league->Waiting : decltype(waiting){};
           return Reply::Record(Page(waiting, QueryInt(req, "skip", 0), QueryInt(req, "limit", 0)));
       });

    // One entry for each league the player administers, including those with nobody waiting.
    On(ctx, Verb::Get, "/api/leagues/get/participantsToBeAcceptedCount",
       [](const httplib::Request&, Account& account, State& s) {
           std::vector<E::LeaguesNotifications> counts;
           for (const auto& league : s.leagues) {
               if (!IsAdmin(*league, IdOf(account))) continue;
               E::LeaguesNotifications count;
               count.LeagueId = league->_id;
               count.Count = league->Waiting ? static_cast<int>(league->Waiting->size()) : 0;
               counts.push_back(count);
           }
           return Reply::Record(counts);
       });

    // Public leagues answer in one shape, the paged reply of a list
    // (PaginatedResponse<List<League>>), which both clients read.
    On(ctx, Verb::Get, "/api/leagues/get/publicleagues",
       [](const httplib::Request& req, Account& account, State& s) {
           std::vector<E::Ptr<E::League>> leagues;
           for (const auto& league : s.leagues) {
               if (league->IsPublic) leagues.push_back(View(*league, IdOf(account)));
           }
           int skip = QueryInt(req, "skip", 0);
           int limit = QueryInt(req, "limit", 0);
           Vornak::Connect::PaginatedResponse<E::List<E::Ptr<E::League>>> page;
           page.Data = Page(leagues, skip, limit);
           page.Success = true;
           page.CurrentSkip = skip;
           page.CurrentLimit = limit;
           // Counted from the page returned, so asking past the end gives back the same skip.
           page.NextSkip = skip + static_cast<int>(page.Data->size());
           return Reply::Record(page);
       });

    On(ctx, Verb::Get, "/api/leagues/home",
       [](const httplib::Request&, Account& account, State& s) {
           std::vector<E::LeagueInfo> strip;
           // Pending requests are left out here, unlike in the list at /api/leagues/ below.
           for (const auto& league : LeaguesOf(s, IdOf(account), false)) {
               E::LeagueInfo info;
               info.LeagueId = league->_id;
               info.Name = league->Name;
               info.IconUrl = league->IconUrl;
               info.Self = std::make_shared<E::LeagueInfo::Score>();
               // An administrator without an entry in the lists has no participant record, and
               // Self then keeps its default values.
               if (league->CurrentParticipant) {
                   info.Self->Position = league->CurrentParticipant->Position;
                   info.Self->Points = league->CurrentParticipant->Points;
                   info.Self->Status = league->CurrentParticipant->Status;
               }
               strip.push_back(info);
           }
           return Reply::Record(strip);
       });

    On(ctx, Verb::Get, "/api/leagues/",
       [](const httplib::Request& req, Account& account, State& s) {
           return Reply::Record(Page(LeaguesOf(s, IdOf(account), true), QueryInt(req, "skip", 0),
                                     QueryInt(req, "limit", 0)));
       });

    // The event id in the path is not read: the answer is the same for every event. The player's
    // own leagues come first, then the open ones they are not in; the membership test avoids
    // listing a league twice.
    On(ctx, Verb::Get, "/api/event/leagues/([^/]+)",
       [](const httplib::Request&, Account& account, State& s) {
           auto leagues = LeaguesOf(s, IdOf(account), false);
           for (const auto& league : s.leagues)
               if (IsOpenToEveryone(s, *league) && !IsMember(*league, IdOf(account)))
                   leagues.push_back(View(*league, IdOf(account)));
           return Reply::Record(leagues);
       });
}

}  // namespace devserver
