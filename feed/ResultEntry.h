#pragma once
// The card of one finished event in the home's past results, built from a
// result notification: the result body that matches the event's main goal
// (winner, exact score or podium) with the option results, and below it one
// section per league of the player with that league's ranking. A tap opens
// and closes it; the first opening reports the notification read. Its content
// is active only while it is in view. Main thread only; the read report's
// reply comes back through the dispatcher.
#include <memory>
#include <string>
#include <vector>

#include "backend/entities/League.h"
#include "backend/entities/Notification.h"
#include "backend/images/ImageLoader.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/Color.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "prediction/CompetitorNotificationController.h"
#include "prediction/IntegerResult.h"
#include "prediction/LeagueResultSection.h"
#include "prediction/SimpleResult.h"

namespace Vornak {

class ReplyBox;

class ResultEntry : public engine::Component {
public:
    using NotificationPtr = std::shared_ptr<Entities::Notifications::ResultNotification>;
    using EventPtr = std::shared_ptr<Entities::Entries::EventEntry>;

    // What each main goal adds to the open height, and the rest of the card.
    static constexpr float kSimpleHeight = 530, kIntegerHeight = 470, kPodiumHeight = 540;
    static constexpr float kPodiumClosedHeight = 240, kPodiumSpacing = 500;
    static constexpr float kLowerAreaHeight = 500, kBottomHeight = 100;
    static constexpr double kSectionSeconds = 0.5;
    // The visible band's margins (see OnFrame).
    static constexpr float kVisibleBottomMargin = 35, kVisibleTopMargin = 160;
    static constexpr engine::ui::Color kReadGrey{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::ui::Color kReadBackGrey{0.3f, 0.3f, 0.3f, 1};

    // ---- callbacks
    // Told the card's result id whenever it opens: the host closes its other open card.
    engine::Event<std::string> CheckOpenResults;
    // The main module's own open/close, with tweenTime.
    engine::Event<float> ResizeMainModule;
    // Asks the main module to load its pictures, when the card comes into view.
    engine::Event<> CheckMainModuleImageLoader;

    // ---- set in the template
    engine::Ref<engine::ui::Rect> thisEntryTransform;
    engine::ui::Vec2 initialEntrySize{996, 200}, finalEntrySize{996, 200};
    engine::Ref<engine::ui::Rect> resultSliceTransform, resultButtonBackgroundTransform,
        openCloseButtonTransform;
    // The lower area that holds the league sections.
    engine::Ref<engine::ui::Rect> otherModulesTransform;
    engine::Ref<engine::ui::Group> otherModulesGroup;
    engine::Ref<engine::ui::Group> backgroundEventImage;
    engine::Ref<ImageLoader> backgroundEventImageLoader;
    engine::Ref<engine::ui::Image> openCloseSliceImage, openCloseBackSliceImage,
        openCloseForegroundSliceImage;
    std::vector<engine::Ref<engine::ui::Image>> imagesToFadeIn, imagesToFadeOut;
    engine::Ref<engine::ui::Text> openTabText;
    engine::Ref<engine::Node> otherSectionsContent;
    float tweenTime = 0.5f;
    // Carries a vertical layout; the main module is its first child.
    engine::Ref<engine::Node> mainModuleContent;
    engine::Template integerResultModulePrefab, simpleResultModulePrefab, leagueResultSectionPrefab,
        podiumResultModulePrefab;
    // Its place on screen decides whether the card is in view.
    engine::Ref<engine::ui::Rect> trans;
    engine::Ref<engine::Node> internalMaskObject;

    // ---- state
    bool isOpen = false;
    std::string thisResultID;
    // The open height, accumulated by SetupResult from the template's value.
    float finalEntryHeight = 0;
    engine::ui::Vec2 iniGuessSliceSize{280, 100}, finalGuessSlicesSize{210, 110};
    engine::ui::Vec2 iniGuessButtonBackgroundSize{300, 90}, finalGuessButtonBackgroundSize{50, 100};
    engine::ui::Vec2 iniOpenCloseButtonSize{996, 200}, finalOpenCloseButtonSize{996, 80};
    std::string backgroundImageURL;
    engine::Ref<IntegerResult> thisIntegerResult;
    engine::Ref<SimpleResult> thisSimpleResult;
    engine::Ref<CompetitorNotificationController> thisCompetitorNotificationController;
    EventPtr thisEventEntry;
    NotificationPtr thisResultNotification;
    // In the order their data arrived.
    std::vector<engine::Ref<LeagueResultSection>> thisLeagueResultScripts;
    float initialOtherSectionHeight = 0;
    // A read report is under way.
    bool _isWaiting = false;

    void SetupResult(NotificationPtr resultNotification);
    // The card's tap: "click", then DoEntryTweens.
    void ResizeEntry();
    // A league section opens with this much more height; the open ones close.
    void EnlargeEntry(float howMuchMore);
    // A league section closed by a tap.
    void ShrinkEntry();
    void DoEntryTweens();
    // Reports the notification read, online and when no report is under way.
    void SendIsRead();

    // One league's ranking, as its reply arrives: a section under the lower area.
    void AddLeagueSection(const std::shared_ptr<Entities::ParticipantsLeagueResult>& result);
    float CardHeight() const;
    float LowerAreaHeight() const;
    bool InView() const { return inView_; }

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    // Building, by main goal kind.
    void BuildModules();
    template <class View>
    View* MakeView(const engine::Template& prefab, const char* what);
    // A winner or score body, set up with the goal's real answer and the
    // player's; null (logged) without a real answer of that kind.
    template <class View, class RealAnswer, class Setup>
    View* MakeResultView(std::size_t index, const engine::Template& prefab, const char* what,
                         Setup setup);
    void MakeSimple(std::size_t index);
    void MakeInteger(std::size_t index);
    void MakePodium(std::size_t index);
    void ShowOptions();
    // The answers at a goal's index: the real one and the player's (null when missing).
    std::shared_ptr<Entities::Abstraction::Answer> RealAnswerAt(std::size_t index) const;
    std::shared_ptr<Entities::Abstraction::Answer> PlayerAnswerAt(std::size_t index) const;
    int Precision() const;

    engine::Routine LoadLeagues(std::string eventId);
    void HandleReadReply(const std::string& error, bool marked);
    void ShowAsRead();
    // Runs `work` after `seconds`, unless the card went by then.
    void After(double seconds, std::function<void()> work);
    void LogOnce(const std::string& message);

    std::shared_ptr<ReplyBox> replyBox_;
    std::size_t mainGoalIndex_ = 0;
    bool hasMainModule_ = false;
    bool inView_ = true;
    std::vector<std::string> logged_;
};

}  // namespace Vornak
