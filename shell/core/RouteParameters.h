#pragma once
// The parameter records of screens whose record is fixed by the router's table.
// Screens with records of their own declare them beside the screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/entities/Entry.h"
#include "backend/entities/League.h"
#include "backend/entities/LocalizationData.h"
#include "shell/core/IRouteable.h"

namespace Vornak {

struct LanguageScreenParameters : RouteParameters {
    std::vector<std::shared_ptr<Qel::Localization::Language>> Languages;
};

struct LoginScreenParameters : RouteParameters {
    bool ShowExit = false;
    bool ShowGuestButton = false;
};

struct SetupRouteParameters : RouteParameters {
    std::function<void()> OnEndSetup;
};

struct MenuParameters : RouteParameters {
    bool ShowProfileForm = false;
};

// "/event/podium/prediction/": the podium event to guess.
struct PodiumPredictionParameters : RouteParameters {
    std::shared_ptr<Entities::Entries::EventEntry> eventEntry;
};

// "/rewards/envelope": the envelope to open.
struct EnvelopeParameters : RouteParameters {
    std::shared_ptr<Entities::Entries::ShakeEnvelopeEntry> envelopeEntry;
};

// "/mainmenu/league/details": the league to show. Callers outside the league
// list set only League.
struct LeagueDetailsParameters : RouteParameters {
    std::shared_ptr<Entities::League> League;
};

// "/mainmenu/league/consent": the league to join.
struct LeagueOptinParameters : RouteParameters {
    std::shared_ptr<Entities::League> League;
    bool CameFromLeagueScreen = false;
    bool ReturnToHome = false;
    std::string accessKey;
};

}  // namespace Vornak
