/*
 * Takes a vote from opening the screen to the server's record of it, and checks what the card that
 * opened it is told. Open fetches the guest's shake from the server and routes to the screen,
 * GoToPage picks an option, and OnVoteClick swaps the choosing section for the shake prompt and
 * starts listening. One strong reading, or the button when there is no accelerometer, then sends
 * the vote. The reply decides the rest: success tells the card and goes home, while a refusal
 * opens the error popup and leaves the card untold.
 */
#include "feed/VoteShakeManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ShakeScreenFixture.h"
#include "backend/images/ImageLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "feed/ShakePopup.h"
#include "shell/services/TestTerms.h"

namespace Vornak {
namespace {

namespace E = Entities;
namespace ui = engine::ui;
using E::Entries::ShakeEntry;
using engine::Acceleration;
using engine::Node;
using engine::Ref;

constexpr Acceleration kStrong{2.0f, 0, -1};
constexpr const char* kRoute = "/shake/vote";
constexpr const char* kVotes = "/vnext/api/shake/";
constexpr const char* kTextShake = "shk-vote-open";  // the local back end's: red, blue, green
constexpr const char* kTeamShake = "shk-vote-teams";
// The width of the pager's view and of each page, so one page fills the view exactly and the
// snapping lands on whole options.
constexpr float kPage = 1000;

// One option page: its picture first (the part the pager enlarges), the flag
// beside it, the name with its flag.
Node& OptionPage(Node& parent) {
    Node& page = parent.AddChild("Option");
    ui::RectOf(page).extraSize = {kPage, 600};
    // The row takes its width from these preferred sizes: three options of 1000 give content 3000
    // wide.
    auto& element = page.AddComponent<ui::LayoutElement>();
    element.preferredWidth = kPage;
    element.preferredHeight = 600;
    auto& option = page.AddComponent<VoteShakeOptionManager>();
    auto picture = [](Node& parent, const char* name) {
        return Ref(parent.AddChild(name).AddComponent<ImageLoader>());
    };
    option.mainImage = picture(page, "Picture");
    option.secondaryImage = picture(page, "Flag");
    option.iconNextToText = picture(page, "NameFlag");
    option.optionNameText = Ref(page.AddChild("Name").AddComponent<ui::Text>());
    return page;
}

class VoteShakeManagerTest : public FeedTests::ShakeScreenTest {
protected:
    // The base runs first, because the team shake needs the server's address for its pictures and
    // the guest's dashboard id to be added under.
    void SetUp() override {
        ShakeScreenTest::SetUp();
        TestTerms::SetEnglish({{"[TextTarget_Name]Red", "Red"},
                               {"[TextTarget_Name]Blue", "Blue"},
                               {"[TextTarget_Name]Green", "Green"}});
        ASSERT_TRUE(server.AddEntry(DashboardId(), TeamShake()));
    }

    void BuildScreen(engine::Scene& scene, RouterManager& router) override {
        Node& canvas = scene.Add("Canvas");
        canvas.AddComponent<ui::Canvas>();
        Node& node = canvas.AddChild("VoteShake");
        ui::RectOf(node).extraSize = {kPage, 1600};
        auto& manager = node.AddComponent<VoteShakeManager>();
        auto& group = node.AddComponent<ui::Group>();
        group.alpha = 0;
        manager.Canvas = Ref(group);
        manager.voteQuestionTitle = Ref(node.AddChild("Title").AddComponent<ui::Text>());
        manager.voteSectionGroup = Ref(node.AddChild("Choose").AddComponent<ui::Group>());
        Node& confirm = node.AddChild("Confirm");
        manager.confirmVoteSectionGroup = Ref(confirm.AddComponent<ui::Group>());
        // The shake prompt starts hidden; pressing vote shows it and hides the choosing section.
        confirm.SetActive(false);
        manager.shakeBtn = Ref(confirm.AddChild("ShakeButton"));

        Node& view = manager.voteSectionGroup->GetNode().AddChild("Options");
        ui::RectOf(view).extraSize = {kPage, 600};
        auto& pager = view.AddComponent<ui::PagedSnapView>();
        pager.horizontal = true;
        pager.vertical = false;
        Node& content = view.AddChild("Content");
        ui::Rect& rect = ui::RectOf(content);
        // Pins the content to the left edge of the view at full height. With the pivot on that
        // edge too, the content grows to the right as pages are added, and the first page stays in
        // view.
        rect.SetAnchors({0, 0}, {0, 1});
        rect.pivot = {0, 0.5f};
        rect.extraSize = {0, 0};
        auto& row = content.AddComponent<ui::HorizontalLayout>();
        // Without this the row could stretch the pages beyond their preferred width and the page
        // positions would no longer match.
        row.childForceExpandWidth = false;
        content.AddComponent<ui::FitToContent>().horizontalFit =
            ui::FitToContent::Fit::PreferredSize;
        pager.content = Ref(rect);
        manager.voteOptionsScrollSnap = Ref(pager);
        manager.voteShakeContentRect = Ref(content);
        // The manager calls this function to build a page for each option, in place of copying a
        // prefab.
        manager.VoteShakeOptionPrefab = OptionPage;
        manager.paginationGroupRect = Ref(manager.voteSectionGroup->GetNode().AddChild("Markers"));
        manager.PageTogglePrefab = [](Node& parent) -> Node& { return parent.AddChild("Marker"); };
        router.Register(kRoute, Ref<IRouteable>(&manager));
    }

    // An open vote on two teams of the local back end; only the first has a flag.
    std::shared_ptr<ShakeEntry> TeamShake() const {
        auto shake = std::make_shared<ShakeEntry>();
        shake->_id = kTeamShake;
        shake->EntryType = E::Enums::EntryType::Shake;
        shake->ShakeType = E::Enums::ShakeType::Question;
        // Far enough ahead that the vote is open whenever the test runs.
        shake->CloseDate =
            Json::DateTime::FromUnixMilliseconds(4'102'444'800'000LL, Json::DateTimeKind::Utc);
        auto question = std::make_shared<E::Questions::MultipleChoiceQuestion>();
        question->TargetsType = E::Enums::TargetType::Competitor;
        // The list is optional, so it has to exist before the loop below appends to it.
        question->Targets.emplace();
        for (auto [id, flag] :
             {std::pair{"cmp-eagles", "flags/eagles.png"}, std::pair{"cmp-sharks", ""}}) {
            auto who = std::make_shared<E::Competitor>();
            who->_id = id;
            // Drops the "cmp-" in front, so "cmp-eagles" is named "eagles", the text the flag test
            // expects on the page.
            who->Name = std::string(id).substr(4);
            who->IconUrl = server.BaseUrl() + "/pictures/teams/" + who->Name.value() + ".png";
            // Tests the first character: a team with no flag path keeps its FlagUrl unset, which
            // is what hides its flag pictures.
            if (*flag) who->FlagUrl = server.BaseUrl() + "/pictures/" + flag;
            auto target = std::make_shared<E::Targets::CompetitorTarget>();
            target->Competitor = who;
            question->Targets->push_back(target);
        }
        shake->Question = question;
        return shake;
    }
    // The guest's copy of a shake, as the card hands it over.
    std::shared_ptr<ShakeEntry> Held(const std::string& id) const {
        // Asks the server afresh on each call, so it also shows votes taken since the last one.
        // Gives null when the id is not on the dashboard or belongs to an entry that is not a
        // shake.
        auto dashboard = server.DashboardOf(DashboardId());
        for (const auto& entry : dashboard->Entries.value())
            if (entry && entry->_id == id) return std::dynamic_pointer_cast<ShakeEntry>(entry);
        return nullptr;
    }

    // The assertions in this helper return only from the helper, so a test that opens a missing
    // shake is marked failed but goes on.
    void Open(const std::string& id) {
        auto p = std::make_shared<ShakePopup::VoteShakeParameters>();
        p->entry = Held(id);
        ASSERT_TRUE(p->entry) << id;
        p->onVoteShakeFinish = [this](VoteShakeManager::Answers answers) {
            // An answer list that is empty or starts with null is stored as an empty string, so
            // each call leaves one element and the size of told counts the calls.
            told.push_back(answers.empty() || !answers.front()
                               ? std::string()
                               : answers.front()->TargetIdentifier.value_or(""));
        };
        Router().GoTo(kRoute, p);
        // Gives the screen time to enter and lay out its pages before they are counted against the
        // shake's options.
        runtime->RunFor(0.6);
        ASSERT_EQ(Pager().PageCount(), static_cast<int>(p->entry->Question->Targets->size()));
    }
    void GoToPage(int page) {
        ASSERT_TRUE(Pager().GoToPage(page));
        // Half a second for the pager to glide to the page; the current page is checked only after
        // that.
        runtime->RunFor(0.5);
        ASSERT_EQ(Pager().CurrentPage(), page);
    }
    // Queues a single strong reading, which is enough to vote. It takes effect once the caller
    // runs the runtime.
    void ShakeThePhone() { accelerometer->Append({kStrong}); }

    VoteShakeManager& Manager() { return *VoteShakeManager::Instance(); }
    ui::PagedSnapView& Pager() { return *Manager().voteOptionsScrollSnap; }
    std::vector<std::string> VoteBodies() {
        std::vector<std::string> bodies;
        // Matches the start of the path only, as the rest of it varies.
        for (const auto& r : server.Requests())
            if (r.path.rfind(kVotes, 0) == 0) bodies.push_back(r.body);
        return bodies;
    }
    bool VotedOnTheBackEnd(const std::string& shakeId) {
        auto shake = Held(shakeId);
        // The server notes a vote by adding the dashboard's id to the shake. A missing list counts
        // as no vote.
        if (!shake || !shake->DashboardIds) return false;
        for (const auto& id : *shake->DashboardIds)
            if (id == DashboardId()) return true;
        return false;
    }

    std::vector<std::string> told;  // what the card was told, a vote at a time
};

TEST_F(VoteShakeManagerTest, TheVoteSendsTheCurrentPagesOptionAndThePagerGoesBackToTheFirst) {
    struct Case {
        const char* shake;
        int page;
        const char* sent;  // a text option's Identifier, a team's _id
    };
    // Pages count from zero: page 2 of red, blue, green is green, and page 1 of the two teams is
    // the sharks. Neither is the first page, so a vote that ignored the pager would send the wrong
    // option.
    for (Case c : {Case{kTextShake, 2, "green"}, Case{kTeamShake, 1, "cmp-sharks"}}) {
        SCOPED_TRACE(c.shake);
        // The server is not reset between the rounds, so a new vote is recognised by the count
        // growing past this.
        const std::size_t before = VoteBodies().size();
        Open(c.shake);
        GoToPage(c.page);
        Manager().OnVoteClick();
        runtime->RunFor(0.6);
        EXPECT_TRUE(Manager().confirmVoteSectionGroup->GetNode().ActiveSelf());
        EXPECT_FALSE(Manager().voteSectionGroup->GetNode().ActiveSelf());
        ShakeThePhone();
        ASSERT_TRUE(RunUntil([&] { return VoteBodies().size() > before; }));
        // The page has already moved back by now, so the checks on the sent option below also show
        // that the choice was read before the move.
        EXPECT_EQ(Pager().CurrentPage(), 0) << "back to the first page once sent";

        ASSERT_TRUE(RunUntil([&] { return Router().IsCurrentRoute("/home"); }));
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back(), c.sent) << "the card takes the vote";
        EXPECT_FALSE(Overlay().IsShown(AppStatusType::Loading));
        // One vibration per vote; both counts run on across the rounds.
        EXPECT_EQ(vibration->Count(), static_cast<int>(told.size()));
        const std::string body = VoteBodies().back();
        // Looks for the key and the value with its closing quote, so a longer id that begins the
        // same way does not match.
        EXPECT_NE(body.find(std::string(R"("TargetIdentifier":")") + c.sent + '"'),
                  std::string::npos)
            << body;
        EXPECT_NE(body.find(R"("DashboardId":")" + DashboardId() + '"'), std::string::npos) << body;
        EXPECT_TRUE(VotedOnTheBackEnd(c.shake));
        // Leaving goes on for a while after the route has changed, and the options are emptied by
        // the end of it.
        runtime->RunFor(1);
        EXPECT_EQ(Manager().VoteShakeOptionScripts.size(), 0u) << "emptied when left";
    }
    EXPECT_EQ(told.size(), 2u);
    EXPECT_TRUE(game.completed.empty()) << "leaving is not a completed vote";
}

TEST_F(VoteShakeManagerTest, ShakingAfterLeavingFromTheShakePromptSendsNothing) {
    Open(kTextShake);
    Manager().OnVoteClick();
    // Shows that the screen was really waiting for a shake, without which the silence after
    // leaving would prove nothing.
    ASSERT_TRUE(Manager().IsListening());
    Manager().LeaveVoteShake();
    EXPECT_TRUE(Router().IsCurrentRoute("/home"));
    // Twenty strong readings, where one would have voted before the screen was left.
    accelerometer->Append(std::vector<Acceleration>(20, kStrong));
    FixedSteps(20);
    runtime->RunFor(1);
    EXPECT_FALSE(Manager().IsListening());
    EXPECT_EQ(vibration->Count(), 0);
    EXPECT_TRUE(VoteBodies().empty());
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(Events().CurrentEvent, PopupEvents::NoEvent);
}

// Without an accelerometer the button votes; a refusal is logged and told
// with the error popup, which leads home, and the card hears nothing.
TEST_F(VoteShakeManagerTest, ARefusedVoteShowsTheErrorPopupThatLeadsHome) {
    // Switched off before the screen opens, so OnVoteClick finds no accelerometer and offers the
    // button instead of listening.
    accelerometer->SetAvailable(false);
    server.FailNext(500, "Voting has closed", kVotes);
    Open(kTextShake);
    Manager().OnVoteClick();
    EXPECT_FALSE(Manager().IsListening());
    ASSERT_TRUE(Manager().shakeBtn->ActiveSelf());
    Manager().BTN_VoteShakeBtn();
    // The button goes as soon as it is pressed, so the same vote cannot be pressed twice while the
    // reply is awaited.
    EXPECT_FALSE(Manager().shakeBtn->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return Popup().isPopupOpen; }));

    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(Overlay().IsShown(AppStatusType::Loading));
    EXPECT_TRUE(Router().IsCurrentRoute(kRoute)) << "until the popup is confirmed";
    auto log = ErrorLogger::Instance()->errorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Method, "VoteShake");
    // The log carries the server's own text for the refusal.
    EXPECT_EQ(log[0].Messsage, "Voting has closed");
    EXPECT_FALSE(VotedOnTheBackEnd(kTextShake));

    Popup().OnYesClick();
    ASSERT_TRUE(RunUntil([&] { return Router().IsCurrentRoute("/home"); }));
    runtime->RunFor(1);
    EXPECT_TRUE(told.empty());
    // The refused request is the only one: confirming the popup leads home and does not send the
    // vote again.
    EXPECT_EQ(VoteBodies().size(), 1u);
}

TEST_F(VoteShakeManagerTest, OnlyATeamWithAFlagShowsFlagPictures) {
    Open(kTeamShake);
    // The option scripts follow the order of the shake's targets, so index 0 is the eagles with a
    // flag and index 1 the sharks without. The size is asserted because both are then read by
    // index.
    ASSERT_EQ(Manager().VoteShakeOptionScripts.size(), 2u);
    const auto& flagged = *Manager().VoteShakeOptionScripts[0];
    const auto& plain = *Manager().VoteShakeOptionScripts[1];
    EXPECT_EQ(flagged.optionNameText->GetText(), "eagles");
    EXPECT_EQ(plain.optionNameText->GetText(), "sharks");
    // Both flag places are checked, the one beside the picture and the one next to the name, since
    // each has to be switched on or off.
    for (const auto* flag : {&flagged.secondaryImage, &flagged.iconNextToText})
        EXPECT_TRUE((*flag)->GetNode().ActiveSelf());
    for (const auto* flag : {&plain.secondaryImage, &plain.iconNextToText})
        EXPECT_FALSE((*flag)->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace Vornak
