#pragma once
// The real-result popup of a score event: one picker per side whose page is
// the score, the pictures sized by who is ahead, and the verifier's second
// entry with the sides swapped. Main thread only.
#include <memory>

#include "backend/entities/Answer.h"
#include "backend/support/Singleton.h"
#include "engine/ui/Group.h"
#include "engine/ui/PagedSnapView.h"
#include "engine/ui/Rect.h"
#include "prediction/ResultReportPopup.h"

namespace Vornak {

class IntegerWinnerInputResultPopup
    : public Singleton<IntegerWinnerInputResultPopup, WhenMissing::SceneOnly>,
      public ResultReportPopup {
public:
    using Answer = Entities::Answers::IntegerWinnerAnswer;

    // ---- set in the scene
    // The page is the score of the side shown there.
    engine::Ref<engine::ui::PagedSnapView> leftScrollSnap, rightScrollSnap;
    engine::Ref<engine::ui::Group> leftPictureGroup, rightPictureGroup;
    float contenderImageSize = 175, contenderSmallerImageSize = 150, contenderBiggerImageSize = 200;

    // A verifier's first entry.
    std::shared_ptr<Answer> currentAnswer = std::make_shared<Answer>();

    void SetupIntegerWinnerInputResultPopup(EventPtr eve, TexturePtr leftImage,
                                            TexturePtr rightImage);
    // Both pickers' page change.
    void SetChoice();
    void SendIntegerWinnerResult();
    void CloseIntegerWinnerInputResultPopup();

    // The answer the pickers give now, in the event's order of contenders.
    std::shared_ptr<Answer> EnteredAnswer() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    engine::Node& PopupNode() override { return GetNode(); }

private:
    void SetLook(int look);
    void PickersToZero();
    void Close() { CloseIntegerWinnerInputResultPopup(); }

    // Pickers moved by code report no choice.
    bool placingPickers_ = false;
};

}  // namespace Vornak
