#pragma once
// The result card's template, in the app's look: closed, the two competitors
// with the real result and the "RESULT" tab on the right; open, the result
// body of the event's main goal, the venue picture behind it and the league
// sections below. Its body templates come as parameters; an empty one means
// that body (or the league sections) is not made, which the card logs once.
#include "engine/Node.h"
#include "engine/Template.h"

namespace Vornak {
class HomeScreenManager;
}

namespace Vornak::Scenes {

inline constexpr float kResultCardWidth = 996, kResultCardClosedHeight = 200;
// The card's own height before the bodies add theirs.
inline constexpr float kResultCardBaseHeight = 40;

struct ResultCardModules {
    engine::Template simpleResult, integerResult, podiumResult, leagueResultSection;
};

engine::Template ResultEntryTemplate(ResultCardModules modules);
// The winner-or-draw body and the exact-score body.
engine::Template SimpleResultTemplate();
engine::Template IntegerResultTemplate();

// The past results on the home `screen`, at the top of its feed list under
// their load-more control. The league strip has its own band above the feed,
// so none is kept in the list.
void AddPastResults(engine::Node& screen, HomeScreenManager& home, ResultCardModules modules);

}  // namespace Vornak::Scenes
