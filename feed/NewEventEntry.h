#pragma once
// The event card: one sports event of the feed. It hosts the module of the
// event's main goal (winner, exact score or podium), the option pickers and the crowd
// shares; it has the guess, edit, in-progress, offline and hot looks and the
// open/close animation; it follows newer copies of its event; and its main
// button sends the guess. Main thread only; the guess's reply is handled on
// the main thread through the dispatcher.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"
#include "backend/entities/League.h"
#include "backend/images/ImageLoader.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Material.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "feed/FeedEntry.h"
#include "prediction/IModule.h"
#include "prediction/IntegerWinner.h"
#include "prediction/LeagueTop10Section.h"
#include "prediction/MainPickModule.h"
#include "prediction/Odds1v1.h"
#include "prediction/OptionsModule.h"
#include "prediction/PodiumModuleController.h"
#include "prediction/SimpleWinner.h"
#include "shell/ui/UIGradientController.h"

namespace Vornak {

class ReplyBox;

// The rewards section's texts (made from the card's rewards template).
class RewardsModule : public engine::Component {
public:
    engine::Ref<engine::ui::Text> maxTicketsText, maxGemsText;
};

class NewEventEntry : public FeedEntry, public OptionsHost {
public:
    using EventPtr = std::shared_ptr<Entities::Entries::EventEntry>;
    using AnswerPtr = std::shared_ptr<Entities::Abstraction::Answer>;
    using AnswerList = std::vector<AnswerPtr>;

    using CallbackEvent = engine::Event<EventPtr>;
    using CallbackFourString =
        engine::Event<std::optional<std::string>, std::optional<std::string>,
                      std::optional<std::string>, std::optional<std::string>>;
    using CallbackStringBool = engine::Event<std::string, bool>;
    using CallbackFloat = engine::Event<float>;
    using Callback = engine::Event<>;

    static constexpr const char* AlreadyOpenedEventKey = "AlreadyOpenedEvent";
    static constexpr const char* serializedDashboardKey = "serializedDashboard";
    static constexpr const char* kOfflineText = "OFFLINE";
    // The date check's period, real time.
    static constexpr double kDateCheckSeconds = 60;

    // ---- callback fields
    CallbackEvent ChangeMainEntryTime;
    CallbackFourString SetMainModuleInProgress;
    // Added by the constructor: the feed closes the open card or brings this
    // one into view.
    CallbackStringBool CheckOpenEvents;
    CallbackFloat ResizeMainModule;
    Callback MainButtonAction;
    Callback CheckMainModuleImageLoader;
    Callback CloseLeagueTop10Section;

    // ---- set in the template
    engine::Ref<engine::ui::Rect> thisEntryTransform, guessSliceTransform,
        guessButtonBackgroundTransform, openCloseButtonTransform, openTabTextTransform;
    // Its place on screen decides visibility.
    engine::Ref<engine::ui::Rect> trans;
    // The inner content, hidden while the card is off screen.
    engine::Ref<engine::Node> internalMaskObject;
    engine::Ref<engine::ui::Group> otherModulesGroup, backgroundEventImage;
    // The home screen's group, given by the constructor.
    engine::Ref<engine::ui::Group> homeScreenCanvas;
    engine::Ref<ImageLoader> backgroundEventImageLoader;
    engine::Ref<engine::ui::Button> openCloseButton, mainButton;
    engine::Ref<engine::Node> mainButtonParent;
    engine::Ref<engine::ui::Image> guessSliceImage, mainButtonForegroundImage,
        mainButtonBackgroundImage, leftBackgroundSlice, rightBackgroundSlice, lowerFade, energyIcon,
        energyIconButton;
    std::vector<engine::Ref<engine::ui::Image>> imagesToFadeIn, imagesToFadeOut;
    engine::Ref<engine::ui::Text> openTabText, mainButtonText, energyCostText,
        energyCostMainButtonText;
    engine::Ref<engine::Node> hotSection, EnergyIconEntry;
    engine::Ref<engine::ui::HorizontalLayout> CloseTabDescription;
    // Shared materials whose colours the themes set.
    std::shared_ptr<engine::ui::Material> ribbonMaterial, headerMaterial, fontRegularMaterial;
    engine::Ref<UIGradientController> mainButtonForegroundUIController,
        mainButtonBackgroundUIController;
    float tweenTime = 0.5f;
    engine::Ref<engine::Node> mainModuleContent, otherModulesContent;
    engine::Template simpleWinnerModulePrefab, integerWinnerModulePrefab, podiumEntryPrefab,
        optionsModulePrefab, oddSectionPrefab, leagueTop10SectionPrefab;

    // ---- state
    EventPtr thisEventEntry;
    std::string thisEventID;
    // One slot per goal, in goal order: what the next guess sends.
    AnswerList thisEntryAnswers;
    // The earlier guess's answers, when the event holds one.
    AnswerList oldEntryAnswers;
    bool hasOldAnswer = false;
    bool isInProgress = false;
    bool setInProgressOnce = false;
    bool hasBeenAnswered = false;
    bool isSimpleWinnerDraw = false;
    std::vector<std::shared_ptr<Entities::League>> thisLeaguesToShow;

    // The hosted modules, absent until made.
    engine::Ref<SimpleWinner> thisSimpleWinnerScript;
    engine::Ref<IntegerWinner> thisIntegerWinnerScript;
    engine::Ref<OptionsModule> optionsScript;
    engine::Ref<Odds1v1> thisOddsScript;
    engine::Ref<LeagueTop10Section> thisLeagueTop10SectionScript;
    engine::Ref<PodiumModuleController> podiumModuleController;
    engine::Ref<engine::Node> localOddsSection, localOptionsModule, localLeagueTop10Section;
    engine::Ref<engine::ui::Group> optionsGroup;

    float initialEntryHeight = 225;
    // Set in the template; grows while the card is built.
    float finalEntryHeight = 0;
    float originalFinalEntryHeight = 0;
    engine::ui::Vec2 iniGuessSliceSize{280, 300}, finalGuessSlicesSize{210, 310};
    engine::ui::Vec2 iniGuessButtonBackgroundSize{300, 300},
        finalGuessButtonBackgroundSize{50, 300};
    engine::ui::Vec2 iniOpenCloseButtonSize{996, 200}, finalOpenCloseButtonSize{996, 80};
    engine::ui::Color iniGuessSliceColor;
    std::string backgroundImageURL;

    // ---- the feed's operations
    void OnInit(EntryPtr entry) override;
    void SetEditMode() override;
    void OnSubmit() override;
    void OnUpdate(EntryPtr entry) override;
    void StartAnimationSequence() override;
    void SetEntryStatus(bool status) override;
    float GetBottomPosition(bool isEnlargeFromShrink) override;

    // ---- called back by the modules and the report popups
    void MainButtonCheck(bool isMainGoal);
    void DisableMainButton();
    void SetIsDrawValue(bool isDrawValue);

    // OptionsHost
    bool IsSimpleWinnerDraw() const override { return isSimpleWinnerDraw; }
    EventPtr HostEvent() const override { return thisEventEntry; }

    void SetOdds(EventPtr entry);
    void SetInProgressMode();
    void SetEditModeNew(const EventPtr& eve);
    void SetNonEditMode();
    void SetMainButtonVisual();
    void SetOfflineMode();
    void SetOnlineMode();
    void DoEntryTweens();
    // The start has passed: the current instant is at or after the event's
    // Date, both as UTC instants.
    bool IsEventFinished() const;

    // ---- the guess and the league sections
    void MainButtonClick();
    void MakeGuess();
    // On the request's thread: only queues the handling on the main thread.
    void MakeGuessCallback(std::string error,
                           std::shared_ptr<Entities::Answers::PlayerAnswers> sent);
    void OpenResultInputPopup();
    void MarkEventAsAnswered();
    void SearchGuessedLeagues();
    // The league section, last of the other modules, offering these leagues.
    void CreateLeagueTop10Section(std::vector<std::shared_ptr<Entities::League>> leaguesToShow,
                                  const EventPtr& eve);
    void EnlargeShrinkEventEntry(float heightToAddRemove);

    // What a guess sends: the held dashboard's id, the event's id, deep copies
    // of thisEntryAnswers, the player's push id (when not empty) and name.
    std::shared_ptr<Entities::Answers::PlayerAnswers> BuildPlayerAnswers() const;

    // ---- kept for callers the app does not have yet (nothing calls them)
    // Not started: in progress once the start has passed, else the closed
    // look recoloured for its phase, then the offline look when offline.
    // The energy is not read.
    void CheckAndChangeEventState(int playerEnergy, bool isOnline);
    // The time line after the start moved; in progress once it has passed.
    void ChangeEventTime();
    // Whether any count differs, over the length of the current list.
    static bool AreOddsDifferent(const std::vector<std::shared_ptr<Entities::OddsV2>>& currentOdds,
                                 const std::vector<std::shared_ptr<Entities::OddsV2>>& updatedOdds);
    // The rewards section over the other modules, with the coupon reward.
    void CreateRewardsSection();
    // "#,0" with "." between the thousands: 1234567 → "1.234.567".
    static std::string GetFormattedNumber(long long points);
    // A series main goal gets no module.
    void CreateBestOfXModule(engine::Node* /*mainModule*/, int /*index*/) {}
    engine::Template rewardsSectionPrefab;
    engine::Ref<engine::Node> localRewardsSection;

    // The one rule for "the event has started": `now` is at or after `date`,
    // both taken as UTC instants.
    static bool HasStarted(const Json::DateTime& date, const Json::DateTime& now);
    // The runtime clock's current instant, in UTC.
    Json::DateTime UtcNow() const;
    // The module of the main goal, when one was made.
    MainPickModule* MainModule() const { return mainModule_.Get(); }
    // A guess has been sent and its reply has not been handled yet.
    bool GuessInFlight() const { return guessInFlight_; }

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    // Building.
    void CreateMainModule(const std::shared_ptr<Entities::Abstraction::Goal>& goal,
                          std::size_t index);
    void CreateOptionsModule();
    void CreateOddsSection();
    void CreatePodiumModule(std::size_t index);
    // A deep copy of the earlier guess's answer at `index` when it is of kind
    // T; null when there is none.
    template <class T>
    std::shared_ptr<T> OldAnswerAt(std::size_t index) const;
    // The earlier guess's answers become the card's and its modules' records
    // to compare picks with (copies, never the dashboard's own).
    void AdoptEarlierGuess(const Entities::Answers::PlayerAnswers& guess);

    // Looks.
    void SetMainButtonToGray();
    void SetMainButtonActive();
    void ShowEnergyCosts(int cost);
    void MoveTabText(float x, engine::ui::Vec2 size);
    void FadeOptionsGroup(bool usable);
    engine::ui::Color Ribbon() const;
    engine::ui::Color Header() const;
    engine::ui::Color Font() const;

    // The guess's reply, on the main thread.
    void HandleGuessReply(const std::string& error,
                          const std::shared_ptr<Entities::Answers::PlayerAnswers>& sent,
                          bool firstGuess);
    void StoreSentGuess(const std::shared_ptr<Entities::Answers::PlayerAnswers>& sent);
    void MoveSentIntoOldAnswers(const Entities::Answers::PlayerAnswers& sent);
    void HandleLeagues(const std::string& error,
                       std::vector<std::shared_ptr<Entities::League>> leagues);
    // From any thread: the reply goes to the card on the main thread, if it lives.
    static void PostGuessReply(const std::weak_ptr<ReplyBox>& box, engine::Ref<NewEventEntry> self,
                               std::string error,
                               std::shared_ptr<Entities::Answers::PlayerAnswers> sent,
                               bool firstGuess);

    engine::Routine DateCheck();
    engine::Routine LoadVenuePicture();
    // Logs a message once per card.
    void LogOnce(const std::string& message);

    std::shared_ptr<ReplyBox> replyBox_;
    engine::Ref<MainPickModule> mainModule_;
    std::size_t mainGoalIndex_ = 0;
    bool hasMainGoal_ = false;
    bool isPodium_ = false;
    bool guessInFlight_ = false;
    bool leaguesInFlight_ = false;
    bool visible_ = true;
    std::vector<std::string> logged_;
};

}  // namespace Vornak
