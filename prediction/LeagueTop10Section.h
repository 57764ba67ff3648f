#pragma once
// The league section of an event card while the event is under way: a
// dropdown of the player's leagues for the event; choosing one loads that
// league's participants and their guesses, one row each, and grows the card.
// Main thread only; the list's request runs on a request thread and its reply
// is handled on the main thread, and only by a section that still lives, is
// not closing, and whose card is still open.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/entities/Entry.h"
#include "backend/entities/League.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"
#include "prediction/Top10ParticipantEntry.h"

namespace Vornak {

class ReplyBox;

class LeagueTop10Section : public engine::Component {
public:
    using EventPtr = std::shared_ptr<Entities::Entries::EventEntry>;
    using LeaguePtr = std::shared_ptr<Entities::League>;
    using ResultPtr = Json::Ptr<Entities::ParticipantsLeagueResult>;
    using TopTenReply = std::function<void(std::string, ResultPtr)>;
    // The request for a league's list: (event id, league id, token, reply),
    // the reply on any thread.
    using TopTenClient = std::function<void(std::string, std::string, std::string, TopTenReply)>;

    static constexpr float kBaseHeight = 145, kListMargin = 25, kCardShare = 135;
    static constexpr float kRowSpacing = 20;
    static constexpr double kListFadeSeconds = 0.5;

    // ---- bound by the card
    // How much the card grows beyond its open height.
    std::function<void(float)> EnlargeShrinkEventEntry;
    // Whether the card of that event is still open.
    std::function<bool(const std::string&)> IsEntryOpen;

    // The threaded client's GetTopTen unless a test gives another.
    TopTenClient topTenClient;

    // ---- set in the template
    engine::ui::Vec2 initialEntrySize{996, kCardShare}, finalEntrySize{996, kBaseHeight};
    engine::Ref<engine::ui::Dropdown> leagueSelectDropdown;
    engine::Ref<engine::Node> top10ParticipantsListContent;
    engine::Ref<engine::ui::Rect> thisEntryTransform;
    engine::Ref<engine::ui::Group> top10ParticipantsListGroup;
    engine::Ref<engine::Node> arrowObject, loadingTop10;
    engine::Template top10ParticipantEntryPrefab;
    float tweenTime = 0.3f;

    // ---- state
    float finalEntryHeight = kBaseHeight;
    std::vector<engine::ui::DropdownOption> optData;
    std::vector<LeaguePtr> localLeagues;
    std::vector<engine::Ref<engine::Node>> localTop10Entries;
    std::vector<engine::Ref<Top10ParticipantEntry>> localTop10EntriesScripts;
    EventPtr thisEvent;
    bool isClosing = false;

    void SetupTop10LeagueSection(const std::vector<LeaguePtr>& leagues, const EventPtr& eve);
    // The dropdown's change: loads the chosen league.
    void ShowLeagueTop10s();
    void CreateTop10Entry(const std::shared_ptr<Entities::Answers::PlayerAnswers>& playerAnswers,
                          bool isLighter);
    void ClearAndDestroyLocalTop10Entries();
    void DoEntryTweens();
    // Shrinks and fades the section, then destroys it.
    void CloseEntry();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void HandleTopTen(unsigned request, const std::string& error, const ResultPtr& result);

    std::shared_ptr<ReplyBox> replyBox_;
    // The latest request's number; a reply to an earlier one is dropped, so
    // the rows always belong to the league the dropdown shows.
    unsigned requests_ = 0;
};

}  // namespace Vornak
