#pragma once
// The card of a shake entry. Its kind picks the pictures, the material, the
// guest rule and the shake screen its button opens. Once that screen reports
// the shake as done, a sponsored, event or lightning card hides for good, a
// time card shows the time reached, and a vote card shows the vote cast,
// counts down to the close of voting, waits for the results and then lists
// them. Main thread only.
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"
#include "backend/images/ImageLoader.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Color.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "feed/FeedEntry.h"

namespace Vornak {

class VoteShakeResultController;

// What a finished shake hands back to its card: the vote just cast.
struct ShakeShakenExtraInfo {
    std::vector<std::shared_ptr<Entities::Answers::MultipleChoiceQuestionAnswer>> voteShakeAnswer;
};

class ShakeEntry : public FeedEntry {
public:
    using Record = Entities::Entries::ShakeEntry;
    using RecordPtr = std::shared_ptr<Record>;
    using Answers = std::vector<std::shared_ptr<Entities::Answers::MultipleChoiceQuestionAnswer>>;
    using CallbackStringBool = engine::Event<std::string, bool>;
    using ShakeType = Entities::Enums::ShakeType;

    static constexpr double kTween = 0.5, kIconTween = 0.3;
    static constexpr float kVotedIconScale = 1.8f, kOpenResultIconScale = 2.5f;
    static constexpr int kMaxOptionPictures = 3;
    static constexpr const char* kTimeShakeClockPath = "/client/TimeShakeClock.png";
    static constexpr const char* kUnsupported = "Not a supported shake type";

    // What a kind decides; `supported` false for a type outside the table.
    struct Kind {
        bool supported = false;
        bool canGuestEnter = false;
        std::shared_ptr<engine::ui::Material> ShakeEntry::*material = nullptr;
        enum class Layout { None, Sponsor, Event, Vote } layout = Layout::None;
        const char* route = nullptr;
    };
    static Kind KindOf(ShakeType type);
    // The vote countdown's text for the time left: "1D 0H 05m 09s", "3H 00m 00s",
    // "9s"; under a second only "s" is left.
    static std::string FormatTimeLeft(std::int64_t ticksLeft);
    // The clock picture's address on the image host.
    static std::string TimeShakeImage();

    // ---- set by the constructor
    CallbackStringBool OpenCloseEntries;
    engine::Ref<engine::ui::Group> homeScreenCanvas;

    // ---- set in the template
    engine::Ref<engine::ui::Rect> shakeEntryRect, shakeRibbonRect, shakeIconRect,
        shakeIconEventRect, eventImg01Rect, eventImg02Rect, openCloseButtonRect,
        openCloseBackSliceRect, openCloseImg;
    engine::Ref<ImageLoader> shakeImg1Loader, shakeImg2Loader, shakeImg3Loader, backgroundImgLoader;
    engine::Ref<ImageLoader> _voteShakeIconLeft, _voteShakeIconCenter, _voteShakeIconRight;
    engine::Ref<engine::Node> shakeIconsEventGO, vsForeTxt, vsBgTxt, VoteShakeIconContainer,
        shakeInstructions, openCloseTab, mainEntryBackgroundSliceObj, votingEndsInHolder,
        totalVotesBG, yourTimeTxt, internalMaskObject;
    engine::Ref<engine::ui::Graphic> vsTxtShadow, arrowImg, lowerFadeImg, backgroundImg;
    engine::Ref<engine::ui::Text> _voteTxtSlice, shakeNameCloseTxt, shakeNameOpenTxt, statusOpenTxt,
        statusClosedTxt, openCloseTxt, lightningEnergyText, yourVoteWasText, ShakeEndTimeText,
        resultText, totalVotesText, CronometerTxt;
    engine::Ref<engine::ui::Image> statusOpenImg, statusClosedImg;
    engine::Ref<engine::ui::Group> statusGrp, openedContentGrp;
    engine::ui::Color shakeAvailableColor = engine::ui::Color::White(),
                      shakeCompletedColor = engine::ui::Color::White();
    engine::ui::Color offlineColor{1, 0, 0, 1};
    engine::Ref<engine::ui::Button> shakeButton;
    engine::Ref<engine::ui::Graphic> mainButtonForegroundController, mainButtonBackgroundController;
    engine::Ref<VoteShakeResultController> voteShakeResultController;
    // Where the result list's height goes; its layout element's minimum height.
    engine::Ref<engine::Node> voteShakeResultView;
    std::vector<engine::Ref<engine::ui::Image>> modularUIParts;
    std::shared_ptr<engine::ui::Material> _standardShakeMat, _voteShakeMat, _timeShakeMat,
        lightningShakeUI;

    // ---- state
    RecordPtr thisShakeEntry;
    std::optional<ShakeType> ShakeEntryType;
    bool isFromEvent = false;
    bool isVoteShakeAfterCloseDate = false;
    bool doUpdateTimeToFinishLoop = true;
    engine::Ref<engine::Node> cronometer;

    float iniEntryHeight = 250, finalEntryHeight = 1060;
    float iniShakeRibbonHeight = 125, finalShakeRibbonHeight = 250;
    float iniShakeRibbonYPos = -13, finalShakeRibbonYPos = -130;
    float iniOpenCloseBtnHeight = 250, finalOpenCloseBtnHeight = 100;
    engine::ui::Vec2 iniOpenCloseButtonSize{300, 300}, finalOpenCloseButtonSize{300, 80};
    engine::ui::Vec2 iniOpenCloseImageSize{280, 300}, finalOpenCloseImageSize{250, 320};
    engine::ui::Vec2 iniSponsorLogoPos{0, 0}, finalSponsorLogoPos{-70, 160};
    engine::ui::Vec2 iniSponsorLogoSize{300, 300}, finalSponsorLogoSize{450, 450};
    float iniEventIcon01PosX = -230, finalEventIcon01PosX = -183;
    float iniEventIcon02PosX = 18, finalEventIcon02PosX = 93;
    engine::ui::Vec2 iniEventIconSize{200, 200}, finalEventIconSize{400, 400};
    float iniVsTxtX = -4, finalVsTxtX = -32;
    float iniEventGroupPos = -1, finalEventGroupPos = 280;

    // ---- the feed's operations
    void OnInit(EntryPtr entry) override;
    void OnSubmit() override;
    void OnUpdate(EntryPtr entry) override;
    void StartAnimationSequence() override;
    void SetEntryStatus(bool status) override;
    float GetBottomPosition(bool isEnlargeFromShrink) override;

    // The shake screens' finishing call; null for every kind but the vote.
    void OnShakeShaken(const ShakeShakenExtraInfo* extraInfo);
    void SetupVoteShakeResult();
    void ReceiveEnvelope();
    void UpdateSponsorImage(const std::string& url);
    void SetStatus(bool online) { SetEntryStatus(online); }

    // The vote states.
    void SetVoteShakeAfterShaking(const Answers& answers);
    void SetVoteShakeOnCloseDate();
    // One step of the countdown, as the routine runs it each second.
    void UpdateTimeToFinishStep();

    bool MainButtonEnabled() const { return mainButtonEnabled_; }
    // The option pictures' addresses, centre, left, right, as last loaded.
    const std::vector<std::string>& OptionPictures() const { return optionPictures_; }
    // The option the right icon shows for the player's vote, if any.
    const std::string& VotedPicture() const { return votedPicture_; }
    // The generator of the option pictures' order; tests seed it.
    static std::mt19937& PictureRandom();

protected:
    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void ApplyKind();
    void LoadSponsorLayout(const std::string& url);
    void LoadEventLayout();
    void LoadVoteLayout();
    void LoadOptionPictures();
    void ShowVotedPicture();
    void SetMainButton(bool enabled);
    void Blink();
    void ShowAvailability(bool available);
    void StartCountdown();
    engine::Routine UpdateTimeToFinish();
    engine::Routine BuildResultList();
    void FinishShake();
    Json::DateTime UtcNow() const;
    std::string VotedIdentifier() const;

    bool mainButtonEnabled_ = false;
    std::vector<std::string> optionPictures_;
    std::string votedPicture_;
};

}  // namespace Vornak
