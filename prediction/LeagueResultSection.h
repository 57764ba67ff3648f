#pragma once
// One league's ranking for a decided event, inside a result card: a strip
// with the league's name that opens, on a tap, into the participants' rows
// with their guesses and points. The card closes the others when one opens.
// Main thread only.
#include <functional>
#include <memory>

#include "backend/entities/Entry.h"
#include "backend/entities/League.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace Vornak {

class LeagueResultSection : public engine::Component {
public:
    using EventPtr = std::shared_ptr<Entities::Entries::EventEntry>;

    // ---- bound by the result card
    // Called with the section's open height as it opens, before it counts
    // itself open.
    std::function<void(float)> EnlargeResultEntry;
    // Called when a tap closes it.
    std::function<void()> ShrinkResultEntry;

    // ---- set in the template
    engine::ui::Vec2 initialEntrySize{1080, 90}, finalEntrySize{1080, 90};
    engine::Ref<engine::ui::Text> leagueNameText, tapToOpenText;
    engine::Ref<engine::Node> participantsListContent;
    engine::Ref<engine::ui::Rect> thisEntryTransform, leagueNameBackgroundTransform;
    engine::Ref<engine::ui::Group> participantsListGroup;
    engine::Template participantEntryPrefab;
    float tweenTime = 0.3f;

    // ---- state
    bool isOpen = false;
    float finalEntryHeight = 90;
    float iniLeagueNameBackgroundSizeX = 1080, finalLeagueNameBackgroundSizeX = 540;

    void SetupLeagueResults(const std::shared_ptr<Entities::ParticipantsLeagueResult>& result,
                            const EventPtr& eve);
    // The section's tap: "click", then DoEntryTweens.
    void ResizeEntry();
    void DoEntryTweens();
    // The card closing: back to the strip without calling the card back.
    void CloseEntry();

    // The open width of the name background for a screen this many pixels wide.
    static float NameBackgroundWidth(int screenWidth);
};

}  // namespace Vornak
