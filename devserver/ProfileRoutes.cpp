// Search, codes, followed tournaments, the profile, consents, the password
// check, phone verification and the language change.
#include <algorithm>
#include <cctype>

#include "backend/entities/AuthenticationPackage.h"
#include "backend/entities/CellphoneConfirmation.h"
#include "backend/entities/ProfileResponse.h"
#include "devserver/Passwords.h"
#include "devserver/Routes.h"

namespace devserver {

namespace {

// Takes its argument by value, so the caller's string is left alone. The cast to unsigned char is
// needed because std::tolower is undefined for negative values, which a plain char above 127 can
// be. It works byte by byte, so letters that take several bytes in UTF-8 are not folded as
// letters.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Case-blind substring test: "CUP" is found in "World Cup 2". An empty needle is found at position
// 0, so it matches every haystack.
bool Contains(const std::string& haystack, const std::string& needle) {
    return Lower(haystack).find(Lower(needle)) != std::string::npos;
}

// The user-input segment at `index` of the raw path.
std::optional<std::string> SegmentAt(const httplib::Request& req, std::size_t index) {
    auto segments = Segments(req);
    // The count must be exact, so a slash that the client left unescaped in its text gives
    // nothing, while an escaped one stays inside its segment. For /api/code/AB%2F1 with index 2
    // the segments are "api", "code" and "AB/1", and the last is returned. The routes that use
    // this match with (.+), since the path they are matched against is already decoded and may
    // hold that slash.
    if (segments.size() != index + 1) return std::nullopt;
    return segments[index];
}

Reply MalformedPath() {
    return Reply::Refused(400, "Malformed path");
}

// Filters the fixture's tournaments by a case-blind part of their NameKey, in the fixture's order.
// An empty text keeps the whole list, which the searchForAllTournaments route relies on.
std::vector<E::Ptr<E::Tournament>> TournamentsMatching(const State& s, const std::string& text) {
    std::vector<E::Ptr<E::Tournament>> found;
    for (const auto& tournament :
         s.fixtures->Read<std::vector<E::Ptr<E::Tournament>>>("tournaments.json")) {
        if (text.empty() || Contains(tournament->NameKey(), text)) found.push_back(tournament);
    }
    return found;
}

// The player is the league's administrator or one of its approved members.
bool Joined(const E::League& league, const std::string& id) {
    // Administrator can be null and Approved can be absent, so both are tested before use. A
    // player without an id is passed in as "", which does not equal an absent id.
    bool joined = league.Administrator && league.Administrator->_id == id;
    if (league.Approved) {
        for (const auto& member : *league.Approved) joined = joined || member->DashboardId == id;
    }
    return joined;
}

// A league (by its code) or a content of the fixtures.
E::Ptr<E::Abstraction::Content> ContentByCode(const State& s, const std::string& code) {
    // The league goes out as a Clone because the code route writes IsParticipating into what it
    // gets here, and that mark belongs to one player's answer, not to the stored league. Leagues
    // are tried before the fixture, so a league wins when both have the same code. The fixture
    // comparison is exact, case included, unlike the name search.
    if (auto league = s.FindLeagueByCode(code)) return Clone(*league);
    for (const auto& content :
         s.fixtures->Read<std::vector<E::Ptr<E::Abstraction::Content>>>("contents.json")) {
        if (content->Code == code) return content;
    }
    return nullptr;
}

// The two verbs of the profile update (the gateway's PUT, the threaded
// client's POST) do the same.
Reply UpdateProfile(const httplib::Request& req, Account& account, State& s) {
    // Nothing is changed until the body has been read and holds a player; both refusals leave the
    // account as it was. The response starts from the fixture and is altered below just for a
    // taken email.
    auto update = ReadBody<ProfilePackage>(req, {"player", "base64"});
    if (!update) return BadBody(update.error());
    if (!update->player) return Reply::Refused(400, "Profile update without a player");
    const E::Player& sent = *update->player;
    E::Player& player = *account.dashboard->Player;
    auto response = s.fixtures->Read<Models::Profile::ProfileResponse>("profile-response.json");

    std::string email = sent.Email.value_or("");
    bool emailTaken = false;
    for (const auto& [id, other] : s.accounts) {
        // The account itself is skipped by address, so a client that sends its own unchanged email
        // back is not told that it is taken. An empty email is not checked, as several accounts
        // may have none.
        if (&other != &account && !email.empty() && other.email == email) emailTaken = true;
    }
    // A taken email is not an HTTP error: it is reported inside the normal response, the old email
    // stays, and the remaining fields of the update are still applied.
    if (emailTaken) {
        auto result = std::make_shared<Models::Profile::EmailProfileComponent>();
        result->message = "Email already in use";
        result->alreadyInUseByAnotherDashboard = true;
        if (response.editOperationResult) response.editOperationResult->Email = result;
        if (response.fieldStatus) {
            response.fieldStatus->allFieldsValid = false;
            response.fieldStatus->Email = "Email already in use";
        }
    } else if (!email.empty() && email != account.email) {
        // The email lives both in the account, where the check above looks for it, and in the
        // player record sent to clients, so the two must change together. A new address has not
        // been confirmed yet, which is why EmailConfirmed is reset; sending the same address again
        // skips this branch and keeps the flag.
        account.email = email;
        player.Email = email;
        player.EmailConfirmed = false;
    }
    // The mask the player record carries is not a new password.
    std::string password = sent.Password.value_or("");
    // Clients send the whole player record back, so an untouched password arrives as the mask
    // stored in player.Password and is skipped. Hashing it would replace the real password with
    // eight asterisks. The plain text goes no further than Hash; the record gets the mask.
    if (!password.empty() && password != player.Password.value_or("")) {
        account.passwordHash = Passwords::Hash(password);
        player.Password = "********";
    }
    // Registration needs both an email and a password hash, which may come in separate updates.
    // This runs after both steps above so that the update that completes the pair sets the flag.
    // It is not cleared here.
    if (!account.email.empty() && !account.passwordHash.empty()) player.IsRegistered = true;
    // Two kinds of field follow. Name, Localization and DeviceId keep their old value when the
    // update lacks them; the cellphone, gender, age and favorite fields are copied as sent, so
    // leaving one out clears it.
    if (sent.Name) player.Name = sent.Name;
    player.Cellphone = sent.Cellphone;
    player.GenderType = sent.GenderType;
    player.OlderThan18 = sent.OlderThan18;
    if (sent.Localization) player.Localization = sent.Localization;
    player.FavoriteTournament = sent.FavoriteTournament;
    player.FavoriteCompetitor = sent.FavoriteCompetitor;
    if (sent.DeviceId) player.DeviceId = sent.DeviceId;
    // The picture's data is not stored; a non-empty one just raises the flag, and an update
    // without a picture leaves the flag as it is.
    if (update->base64 && !update->base64->empty()) player.HasUploadedPic = true;
    State::Touch(account);
    return Reply::Record(response);
}

void AddSearchRoutes(RouteContext& ctx) {
    On(ctx, Verb::Get, "/api/search/general-search/(.+)",
       [](const httplib::Request& req, Account& account, State& s) {
           // Index 3 follows from the path: "api", "search" and "general-search" come first, then
           // the user's text.
           auto text = SegmentAt(req, 3);
           if (!text) return MalformedPath();
           SearchResult result;
           result.tournaments = TournamentsMatching(s, *text);
           // One text is tried in several ways: as part of a tournament name, as the exact code of
           // a league or content, and against the leagues below.
           result.code = ContentByCode(s, *text);
           // Creates the list even when nothing will match, so the result holds an empty list
           // instead of an absent one.
           result.joinedLeagues.emplace();
           std::string id = account.dashboard->_id.value_or("");
           // Leagues are split by membership. The player's own are found by part of their name,
           // ignoring case; others are found by their exact code alone, so their names do not show
           // up in a search. Should two foreign leagues match, the later one stays in the result.
           for (const auto& league : s.leagues) {
               bool joined = Joined(*league, id);
               if (joined && Contains(league->Name.value_or(""), *text))
                   result.joinedLeagues->push_back(Clone(*league));
               if (!joined && league->Code == *text) result.league = Clone(*league);
           }
           return Reply::Record(result);
       });

    On(ctx, Verb::Get, "/api/searchForTournament/(.+)",
       [](const httplib::Request& req, Account&, State& s) {
           auto text = SegmentAt(req, 2);
           return text ? Reply::Record(TournamentsMatching(s, *text)) : MalformedPath();
       });
    On(ctx, Verb::Get, "/api/searchForAllTournaments/?",
       [](const httplib::Request&, Account&, State& s) {
           return Reply::Record(TournamentsMatching(s, ""));
       });

    On(ctx, Verb::Get, "/api/code/(.+)",
       [](const httplib::Request& req, Account& account, State& s) {
           auto code = SegmentAt(req, 2);
           if (!code) return MalformedPath();
           auto content = ContentByCode(s, *code);
           // A link to a league opens its details for a member, its consent for others.
           if (auto league = std::dynamic_pointer_cast<E::League>(content))
               league->IsParticipating = Joined(*league, account.dashboard->_id.value_or(""));
           return content ? Reply::Record(content) : Reply::Refused(404, "Code not found");
       });

    // The text kind: the content travels as the reply text.
    On(ctx, Verb::Get, "/api/content-code/access-content/(.+)",
       [](const httplib::Request& req, Account&, State& s) {
           auto code = SegmentAt(req, 3);
           if (!code) return MalformedPath();
           auto content = ContentByCode(s, *code);
           return content ? Reply::Record(content) : Reply::Refused(404, "Code not found");
       });
}

void AddTournamentRoutes(RouteContext& ctx) {
    // The fixture's text is sent as it stands, without being read into records. The handler keeps
    // a reference to ctx, so ctx must outlive the server's use of its routes.
    On(ctx, Verb::Get, "/api/tournaments/active",
       [&ctx](const httplib::Request&, Account&, State&) {
           return Reply::Json(ctx.fixtures.Text("user-tournaments.json"));
       });

    On(ctx, Verb::Get, "/api/dashboard/info/getFollowingTournaments",
       [](const httplib::Request&, Account& account, State&) {
           std::vector<E::Ptr<E::UserTournament>> following;
           for (const auto& [id, tournament] : account.following) following.push_back(tournament);
           return Reply::Record(following);
       });

    On(ctx, Verb::Get, "/api/dashboard/info/unfollowTournament/([^/]+)",
       [](const httplib::Request& req, Account& account, State&) {
           // erase returns the number of entries removed, so one call both tests and removes; 0
           // means that the player did not follow this tournament.
           if (!account.following.erase(req.matches[1]))
               return Reply::Refused(404, "Tournament not followed");
           State::Touch(account);
           return Reply::Text("OK");
       });

    On(ctx, Verb::Post, "/api/search/getUserTournaments",
       [](const httplib::Request& req, Account& account, State& s) {
           auto query = ReadBody<UserTournamentQuery>(req, {"idDashboard", "idTournament"});
           if (!query) return BadBody(query.error());
           // The session decides whose data is used; the dashboard named in the body must agree
           // with it or the request is refused.
           if (query->idDashboard != account.dashboard->_id)
               return Reply::Refused(403, "Player can not use this dashboard");
           std::string tournamentId = query->idTournament.value_or("");
           // A followed tournament is answered from the account, with what saveStatusCompetitors
           // stored for it. The fixture's version, given the player's DashboardId, serves the
           // others, and looking one up does not make it followed.
           if (auto it = account.following.find(tournamentId); it != account.following.end())
               return Reply::Record(it->second);
           for (auto& tournament :
                s.fixtures->Read<std::vector<E::Ptr<E::UserTournament>>>("user-tournaments.json")) {
               if (tournament->TournamentId != tournamentId) continue;
               tournament->DashboardId = account.dashboard->_id;
               return Reply::Record(tournament);
           }
           return Reply::Refused(404, "Tournament not found");
       });

    On(ctx, Verb::Post, "/api/search/saveStatusCompetitors",
       [](const httplib::Request& req, Account& account, State&) {
           auto tournament = ReadBody<E::Ptr<E::UserTournament>>(req, {"TournamentId"});
           if (!tournament) return BadBody(tournament.error());  // a null one among them
           // The id becomes the key in account.following, so it must have a value and not just be
           // named in the body.
           if (!(*tournament)->TournamentId)
               return Reply::Refused(400, "A followed tournament needs its TournamentId");
           (*tournament)->DashboardId = account.dashboard->_id;
           // DashboardId is overwritten with the caller's, whatever the body says. Assigning
           // through the key replaces an earlier entry, so saving the same tournament twice leaves
           // one entry with the latest choices.
           account.following[*(*tournament)->TournamentId] = *tournament;
           State::Touch(account);
           return Reply::Json("true");
       });
}

void AddAccountRoutes(RouteContext& ctx) {
    On(ctx, Verb::Put, "/api/dashboard/info/update", UpdateProfile);
    On(ctx, Verb::Post, "/api/dashboard/info/update", UpdateProfile);

    On(ctx, Verb::Get, "/api/consents/list", [](const httplib::Request&, Account& account, State&) {
        return Reply::Record(account.consents);
    });
    On(ctx, Verb::Post, "/api/consents/remove",
       [](const httplib::Request& req, Account& account, State&) {
           auto body = ReadBody<ConsentRemoveBody>(req, {"id", "type"});
           if (!body) return BadBody(body.error());
           // Id and type must both match, so consents of different types may share an id. The
           // first match is removed.
           auto it = std::find_if(
               account.consents.begin(), account.consents.end(),
               [&](const auto& c) { return c->id == body->id && c->type == body->type; });
           if (it == account.consents.end()) return Reply::Refused(404, "Consent not found");
           account.consents.erase(it);
           E::RemoveConsentResponse reply;
           reply.ok = true;
           return Reply::Record(reply);
       });

    // A password needs six characters or more, with a letter and a digit.
    On(ctx, Verb::Put, "/api/validate/password", [](const httplib::Request& req, Account&, State&) {
        // The verdict is the reply's JSON value with a normal status, and nothing is stored.
        // "abc123" gives true; "abcdef" has no digit and "ab1" is too short, so both give false. A
        // null password counts as empty and gives false. The length is counted in bytes.
        auto body = ReadBody<PasswordBody>(req, {"password"});
        if (!body) return BadBody(body.error());
        std::string password = body->password.value_or("");
        bool letter = std::any_of(password.begin(), password.end(),
                                  [](unsigned char c) { return std::isalpha(c); });
        bool digit = std::any_of(password.begin(), password.end(),
                                 [](unsigned char c) { return std::isdigit(c); });
        return Reply::Json(password.size() >= 6 && letter && digit ? "true" : "false");
    });

    On(ctx, Verb::Get, "/api/cellphone/sendsms/(.+)",
       [](const httplib::Request& req, Account& account, State&) {
           auto phone = SegmentAt(req, 3);
           if (!phone) return MalformedPath();
           // No message is sent from here: the number is stored and smsSent notes that a code may
           // now be confirmed. The confirmed flag is reset because it spoke of the previous
           // number.
           account.dashboard->Player->Cellphone = *phone;
           account.dashboard->Player->CellphoneConfirmed = false;
           account.smsSent = true;
           return Reply::Text("SMS sent");
       });
    On(ctx, Verb::Post, "/api/cellphone/confirm",
       [&ctx](const httplib::Request& req, Account& account, State&) {
           auto body = ReadBody<CodeBody>(req, {"code"});
           if (!body) return BadBody(body.error());
           E::CellphoneConfirmation reply;
           // The code counts only after one of the two SMS routes has set smsSent; before that
           // even the configured code is wrong. A wrong code is a normal reply with CorrectCode
           // false and leaves the player's confirmation unchanged.
           reply.CorrectCode = account.smsSent && body->code == ctx.options.smsCode;
           if (reply.CorrectCode) {
               account.dashboard->Player->CellphoneConfirmed = true;
               State::Touch(account);
           }
           return Reply::Record(reply);
       });
    On(ctx, Verb::Post, "/api/cellphone/request-new-confirmation-code",
       [](const httplib::Request& req, Account& account, State&) {
           if (auto body = ReadBody<EmptyBody>(req); !body) return BadBody(body.error());
           // Unlike sendsms this route takes no number, so the player must already have one.
           if (account.dashboard->Player->Cellphone.value_or("").empty())
               return Reply::Refused(400, "Player has no cellphone");
           account.smsSent = true;
           return Reply::Text("SMS sent");
       });

    On(ctx, Verb::Post, "/api/languages/change",
       [](const httplib::Request& req, Account& account, State& s) {
           auto body = ReadBody<LanguageBody>(req, {"language"});
           if (!body) return BadBody(body.error());
           // The language must match a name in the fixture's list exactly; otherwise the request
           // is refused and the player keeps the current one.
           for (const auto& language :
                s.fixtures->Read<std::vector<E::Ptr<Qel::Localization::Language>>>(
                    "languages.json")) {
               if (language->Name != body->language) continue;
               account.dashboard->Player->Localization = body->language;
               State::Touch(account);
               return Reply::Json("true");
           }
           return Reply::Refused(400, "Unknown language");
       });
}

}  // namespace

void AddProfileRoutes(RouteContext& ctx) {
    AddSearchRoutes(ctx);
    AddTournamentRoutes(ctx);
    AddAccountRoutes(ctx);
}

}  // namespace devserver
