#pragma once
// The series pick: a column per game of a best-of series between two
// contenders, each marked for the left (top) or the right (bottom) side, until
// one side has the majority; the answer is the series score. No card hosts it
// yet; it has no result face, no demonstration and no picture check.
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/entities/Answer.h"
#include "backend/images/ImageLoader.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "prediction/MainPickModule.h"
#include "shell/ui/UIGradientController.h"

namespace Vornak {

// One game of the series.
class NumberTopBottomColumn : public engine::Component {
public:
    static constexpr const char* kTop = "top";
    static constexpr const char* kBottom = "bottom";

    engine::Ref<engine::ui::Text> goalNumber;
    engine::Ref<engine::ui::Rect> topCheckOn, bottomCheckOn;
    engine::Ref<engine::ui::Group> thisCanvasGroup;
    // "" (not decided), "top" or "bottom".
    std::string checkState;

    void CheckTop();
    void CheckBottom();
    void SetEnabled();
    void SetDisabled();
    bool IsEnabled() const { return enabled_; }

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    void Mark(const char* state, float seconds);
    bool enabled_ = false;
};

class BestOfX : public MainPickModule {
public:
    using Answer = Entities::Answers::IntegerWinnerAnswer;

    // The looks of two counts, as the score module has them.
    static constexpr int kLeftAhead = 0, kRightAhead = 1, kLevel = 2;
    static constexpr float kOpenCloseTime = 0.5f, kLookTime = 0.3f;
    static constexpr float kShineAlpha = 0.5f, kBehindSaturation = 0.3f;
    // The time line's prefix, as the series pick has always written it.
    static constexpr const char* kTimePrefix = "às ";

    std::shared_ptr<Answer> thisAnswer = std::make_shared<Answer>();
    std::shared_ptr<Answer> oldAnswer = std::make_shared<Answer>();
    const std::shared_ptr<Answer>& GrabAnswer() const { return thisAnswer; }

    void SetupModuleNew(EventPtr eve) override;
    AnswerPtr GrabAnswerRecord() const override { return thisAnswer; }
    AnswerPtr OldAnswerRecord() const override { return oldAnswer; }
    void SetOldAnswerRecord(const AnswerPtr& answer) override;
    void DoTweens(float tweenTime) override;
    // The series pick has neither a result face nor a picture check, and its
    // time line does not follow a moved start: these do nothing.
    void SetInProgress(std::optional<std::string>, std::optional<std::string>,
                       std::optional<std::string>, std::optional<std::string>) override {}
    void CheckImageLoaders() override {}
    void ChangeMainEntryTime(EventPtr) override {}

    // Bound to each column's buttons, after the column's own mark, with its
    // 0-based index.
    void SetChoice(int columnNumber);

    bool HasOldAnswer() const;
    // The games the series has: xOfBestOf, or fewer when the template has
    // fewer columns.
    int GameCount() const;
    // The time line of an event: the prefix and its local start, "HH:mm".
    static std::string TimeLine(const Entities::Entries::EventEntry& event);

    std::vector<engine::Ref<NumberTopBottomColumn>> numberTopBottomColumns;
    int xOfBestOf = 5;
    int numberOfTops = 0, numberOfBottoms = 0;

    // ---- sizes (canvas units; pictures are square). A picture's y places its
    // square's lower edge: closed, from the closed module's bottom edge moved
    // by closedPictureBaseline; open, from openPictureBaseline below the
    // module's top edge.
    float iniModuleSize = 200, finalModuleSize = 530;
    float iniInstructionPosY = 130, finalInstructionPosY = 0;
    float iniContenderImagePosY = 90;
    float finalContenderLeftImagePosY = -180, finalContenderRightImagePosY = -270;
    float iniContenderImageSize = 370, finalContenderImageSize = 340;
    float iniContenderSmallerImageSize = 360, finalContenderSmallerImageSize = 320;
    float iniContenderBiggerImageSize = 380, finalContenderBiggerImageSize = 360;
    float closedPictureBaseline = -85, openPictureBaseline = -135;
    float theXValue = 0;

    EventPtr _eventEntry;

    // ---- set in the template
    engine::Ref<engine::ui::Rect> instructionTab;
    engine::Ref<engine::ui::Rect> leftContenderImageRect, rightContenderImageRect;
    engine::Ref<UIGradientController> leftContenderGradient, rightContenderGradient;
    engine::Ref<engine::ui::Image> leftContenderImage, rightContenderImage;
    engine::Ref<engine::ui::Image> leftShineImage, rightShineImage;
    engine::Ref<engine::ui::Group> backgroundNameLeftGroup, backgroundNameRightGroup;
    engine::Ref<engine::ui::Text> leftContenderNameText, rightContenderNameText;
    engine::Ref<engine::ui::Text> leftContenderCaptionText, rightContenderCaptionText;
    engine::Ref<ImageLoader> leftImageLoader, rightImageLoader;
    engine::Ref<UIGradientController> leftGoalNameGradientController,
        rightGoalNameGradientController;
    engine::Ref<engine::ui::Group> vsSectionGroup, checksGroup, backgroundLinesGroup;
    engine::Ref<engine::ui::Group> oldScoreGroup;
    engine::Ref<engine::ui::Text> leftOldScoreText, rightOldScoreText;
    engine::Ref<engine::ui::Text> tournamentNameText, tournamentTabText, eventTimeText;

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    void SetHot();
    void TweenCompetitors(int c, bool isIni);
    void SetupNumberTopBottomColumn();
    void ResetChoice();
    // The marks of the old answer's score; its look (level when equal).
    int ShowOldAnswer();
    void ApplySeriesMarks(int left, int right);
    float PictureY(bool isIni, bool left) const;
    NumberTopBottomColumn* Column(int index) const;
};

}  // namespace Vornak
