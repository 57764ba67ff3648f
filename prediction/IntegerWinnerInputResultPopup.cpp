/*
 * Takes the real score of an event from two pickers and sends it as a report. Setup opens the
 * popup at 0-0 with sending disabled, and a page change then resizes the pictures and enables
 * sending. An ordinary user's send goes straight to a report, while a verifier's first send only
 * fills currentAnswer and reopens the popup for a second entry. That second entry must match
 * currentAnswer, otherwise a conflict is shown and no report is sent.
 */
#include "prediction/IntegerWinnerInputResultPopup.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "shell/core/Faces.h"

namespace Vornak {

namespace ui = engine::ui;

namespace {

constexpr double kLookSeconds = 0.3;
constexpr float kBehindAlpha = 0.4f;

// Either part may be unset and is then skipped. Both tweens ask for Replacing because picks can
// follow each other faster than the 0.3 seconds a look takes.
void Look(ui::Rect* rect, ui::Group* group, float size, float alpha) {
    if (rect) ui::Tweens::Size(*rect, {size, size}, kLookSeconds).Replacing();
    if (group) ui::Tweens::Fade(*group, alpha, kLookSeconds).Replacing();
}

}  // namespace

void IntegerWinnerInputResultPopup::OnCreated() {
    AttachDispatcher(GetRuntime().Dispatch());
    GetNode().SetActive(false);
}

void IntegerWinnerInputResultPopup::OnDestroyed() {
    DetachDispatcher();
}

void IntegerWinnerInputResultPopup::SetupIntegerWinnerInputResultPopup(EventPtr eve,
                                                                       TexturePtr leftImage,
                                                                       TexturePtr rightImage) {
    if (!eve) {
        engine::Log::Warning("The score report popup was opened without an event.");
        return;
    }
    // Opening again during a send is refused, so the event and entry behind that report stay in
    // place.
    if (ReportInFlight()) return;
    currentAnswer = std::make_shared<Answer>();
    BeginOpening(std::move(eve), std::move(leftImage), std::move(rightImage));
    // Placing the pickers reports no choice, so the level look and the disabled send button have
    // to be set explicitly here.
    PickersToZero();
    SetLook(2);
    SetSendInteractable(false);
}

std::shared_ptr<IntegerWinnerInputResultPopup::Answer>
IntegerWinnerInputResultPopup::EnteredAnswer() const {
    auto answer = std::make_shared<Answer>();
    if (!currentEvent) return answer;
    const auto roles = ResultReport::FindGoalRoles(*currentEvent);
    // The main role is an index into Goals. Without one the answer keeps its default _id.
    if (roles.main) answer->_id = (*currentEvent->Goals)[*roles.main]->_id;
    answer->LeftContenderId = ResultReport::CompetitorIdAt(*currentEvent, 0);
    answer->RightContenderId = ResultReport::CompetitorIdAt(*currentEvent, 1);
    const int left = leftScrollSnap ? leftScrollSnap->CurrentPage() : 0;
    const int right = rightScrollSnap ? rightScrollSnap->CurrentPage() : 0;
    // The confirm entry shows the event's second contender on the left.
    answer->LeftContenderScore = isConfirmingResult ? right : left;
    // If the first entry was 3-1, the confirm entry has 1 on the left picker and 3 on the right;
    // crossing them gives 3-1 again, so the two entries compare directly.
    answer->RightContenderScore = isConfirmingResult ? left : right;
    return answer;
}

void IntegerWinnerInputResultPopup::SetChoice() {
    if (!currentEvent || ReportInFlight() || placingPickers_) return;
    const int left = leftScrollSnap ? leftScrollSnap->CurrentPage() : 0;
    const int right = rightScrollSnap ? rightScrollSnap->CurrentPage() : 0;
    // The look follows the sides as shown on screen, not the event's order: pages 3 and 1 give 0,
    // 1 and 3 give 1, equal pages give 2.
    SetLook(left > right ? 0 : right > left ? 1 : 2);
    SetSendInteractable(true);
}

void IntegerWinnerInputResultPopup::SetLook(int look) {
    const float big = contenderBiggerImageSize, small = contenderSmallerImageSize;
    if (look == 0) {
        Look(leftPictureRect.Get(), leftPictureGroup.Get(), big, 1);
        Look(rightPictureRect.Get(), rightPictureGroup.Get(), small, kBehindAlpha);
    } else if (look == 1) {
        Look(leftPictureRect.Get(), leftPictureGroup.Get(), small, kBehindAlpha);
        Look(rightPictureRect.Get(), rightPictureGroup.Get(), big, 1);
    } else {
        Look(leftPictureRect.Get(), leftPictureGroup.Get(), contenderImageSize, 1);
        Look(rightPictureRect.Get(), rightPictureGroup.Get(), contenderImageSize, 1);
    }
}

void IntegerWinnerInputResultPopup::PickersToZero() {
    // The flag spans both moves, so a page change reported during them cannot enable sending
    // through SetChoice.
    placingPickers_ = true;
    if (leftScrollSnap) leftScrollSnap->GoToPage(0, false);
    if (rightScrollSnap) rightScrollSnap->GoToPage(0, false);
    placingPickers_ = false;
}

void IntegerWinnerInputResultPopup::SendIntegerWinnerResult() {
    if (!currentEvent || ReportInFlight()) return;
    auto answer = EnteredAnswer();
    if (isConfirmingResult) {
        if (answer->LeftContenderScore != currentAnswer->LeftContenderScore ||
            answer->RightContenderScore != currentAnswer->RightContenderScore) {
            engine::Log::Info("CONFLICT BY SCORE");
            ShowConflict([self = engine::Ref(this)] {
                if (self) self->Close();
            });
            return;
        }
        engine::Log::Info("RESULTADO VERIFICADO");
    } else if (isVerifier) {
        // The entry was read while isConfirmingResult was still false, so its scores are stored
        // uncrossed. Setting the flag earlier would swap them.
        currentAnswer = answer;
        isConfirmingResult = true;
        CloseSwapAndOpen([this] {
            PickersToZero();
            SetLook(2);
        });
        return;
    }
    const auto roles = ResultReport::FindGoalRoles(*currentEvent);
    // The answer sits at its goal's index; goals before it send null.
    std::vector<std::shared_ptr<Entities::Abstraction::Answer>> answers(roles.main ? *roles.main + 1
                                                                                   : 1);
    // With the main goal at index 2 the list has three slots, the first two null. Without a main
    // goal it holds just this answer.
    answers.back() = answer;
    SendReport(ResultReport::NewReport(Faces::Game().HeldDashboard().get(), *currentEvent,
                                       std::move(answers)),
               [self = engine::Ref(this)] {
                   if (self) self->Close();
               });
}

void IntegerWinnerInputResultPopup::CloseIntegerWinnerInputResultPopup() {
    // This also guards the close after a send: the report must no longer count as in flight when
    // its callback runs, or the popup stays open.
    if (ReportInFlight()) return;
    currentAnswer = std::make_shared<Answer>();
    PickersToZero();
    BeginClosing(nullptr);
}

}  // namespace Vornak
