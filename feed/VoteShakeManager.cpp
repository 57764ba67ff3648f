/*
 * Lets the player pick an option from a pager and cast the vote by shaking the device. Enter
 * stores the finish handler and SetupVoteShake builds a page per option. OnVoteClick switches to
 * the confirm section and listens for a shake, after which VoteShakeDetected packs the answer and
 * SendVote posts it. The pager's page number is the index into VoteShakeOptionScripts, so the two
 * must stay in the same order. CloseVoteShake restores the sections and clears the pages for the
 * next visit.
 */
#include "feed/VoteShakeManager.h"

#include <utility>

#include "backend/gateway/ShakeApiGateway.h"
#include "engine/Log.h"
#include "engine/Wait.h"
#include "engine/devices/Services.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Tweens.h"
#include "feed/ShakeDetection.h"
#include "feed/ShakePopup.h"
#include "feed/VoteShakeTargets.h"
#include "shell/core/ArgumentException.h"
#include "shell/core/Faces.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/FailedRequest.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/PopupEventManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Answers::MultipleChoiceQuestionAnswer;
using Entities::Enums::TargetType;
using Entities::Targets::CompetitorTarget;
using Entities::Targets::TextTarget;

namespace {

void SetCurrentEvent(PopupEvents event) {
    if (PopupEventManager* events = PopupEventManager::Instance()) events->SetCurrentEvent(event);
}

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// An empty address starts no load and leaves the template's picture in place.
void Load(const engine::Ref<ImageLoader>& loader, const std::string& url) {
    if (loader && !url.empty()) loader->LoadImage(url);
}

void Hide(const engine::Ref<ImageLoader>& loader) {
    if (loader) loader->GetNode().SetActive(false);
}

// Tests the count first, so Child(0) is not asked of a node without children.
engine::Node* FirstChild(engine::Node& node) {
    return node.ChildCount() > 0 ? &node.Child(0) : nullptr;
}

}  // namespace

// The two templates and the pagination group are not checked here: AddPage logs a missing option
// template and goes without page markers.
void VoteShakeManager::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("Canvas", Canvas);
    check.Require("voteSectionGroup", voteSectionGroup);
    check.Require("confirmVoteSectionGroup", confirmVoteSectionGroup);
    check.Require("voteOptionsScrollSnap", voteOptionsScrollSnap);
    check.Require("voteShakeContentRect", voteShakeContentRect);
    check.Require("shakeBtn", shakeBtn);
}

// ---- The route -----------------------------------------------------------------------

void VoteShakeManager::Enter(RouteArgs obj) {
    // Checked first, so a wrong argument throws before the stored handler or the pages are
    // touched.
    auto parameters = RequireParameters<ShakePopup::VoteShakeParameters>(obj, "not correct type");
    OnShakeFinished = parameters->onVoteShakeFinish;
    SetupVoteShake(parameters->entry);
    if (!Canvas) return;
    engine::Ref<ui::Group> group = Canvas;
    ui::Tweens::Fade(*Canvas, 1, kFadeSeconds).Replacing().OnComplete([group] {
        if (group) group->SetTakesInput(true);
    });
}

void VoteShakeManager::OnLeaving() {
    SetCurrentEvent(PopupEvents::NoEvent);
}

void VoteShakeManager::Leave(std::function<void()> onLeave) {
    // A shake made while the panel fades out must not cast a vote.
    StopListening();
    if (onLeave) onLeave();
    // Without a panel there is no fade to wait for, so the clean-up runs at once.
    if (!Canvas) {
        CloseVoteShake(true);
        return;
    }
    engine::Ref<VoteShakeManager> self(this);
    // The pages are cleared only after the fade, so they do not vanish while still visible.
    // onLeave has already run by then.
    ui::Tweens::Fade(*Canvas, 0, kFadeSeconds).Replacing().OnComplete([self] {
        if (!self) return;
        self->CloseVoteShake(true);
        if (self->Canvas) self->Canvas->SetTakesInput(false);
    });
}

void VoteShakeManager::LeaveVoteShake() {
    RouterManager::GoToRoute(Routes::Home);
}

// ---- Building ------------------------------------------------------------------------

void VoteShakeManager::SetupVoteShake(std::shared_ptr<Entities::Entries::ShakeEntry> shakeEntry) {
    currentShake = std::move(shakeEntry);
    SetCurrentEvent(PopupEvents::VoteShakeEvent);
    // Borrowed from currentShake, which keeps the question alive while it is used here.
    const auto* question = currentShake ? currentShake->Question.get() : nullptr;
    if (voteQuestionTitle)
        voteQuestionTitle->SetText(
            question ? LanguageManager::GetTranslation(question->InstructionKey()) : "");
    Faces::Game().HideVoteShakeTicker(false);
    SetShown(shakeBtn, false);
    if (!question) {
        engine::Log::Error("The vote shake " +
                           (currentShake ? currentShake->_id.value_or("") : std::string("(none)")) +
                           " has no question.");
    } else if (question->QuestionType == ::QuestionType::Quiz) {
        engine::Log::Error("Inseriu uma Pergunta do tipo QUIZ.");
        // A quiz cannot be voted on here. Passing false marks the shake as completed, unlike the
        // close from Leave.
        CloseVoteShake(false);
    } else if (question->QuestionType == ::QuestionType::MultipleChoice) {
        BuildPages();
    }
    if (voteOptionsScrollSnap) voteOptionsScrollSnap->startingPage = 0;
    StartRoutine("LayOutPager", LayOutPager());
}

// Expects currentShake and its question to be set, as the caller has checked. Pages are added in
// the order of the targets, and a skipped target gets neither a page nor a list entry, so page
// numbers still match.
void VoteShakeManager::BuildPages() {
    const auto& question = *currentShake->Question;
    if (!question.Targets) return;
    if (question.TargetsType != TargetType::Text &&
        question.TargetsType != TargetType::Competitor) {
        engine::Log::Warning("The vote shake's options are of a kind it cannot show.");
        return;
    }
    for (const auto& target : *question.Targets) {
        // The cast decides for each target separately, and a null or unexpected one fails both
        // casts and is passed over. Text options have no flag, so the empty string makes AddPage
        // hide the flag images.
        if (auto text = std::dynamic_pointer_cast<TextTarget>(target)) {
            AddPage(LanguageManager::GetTranslation(text->NameKey()), text->ImageUrl.value_or(""),
                    "", text->Identifier.value_or(""));
        } else if (auto competitor = std::dynamic_pointer_cast<CompetitorTarget>(target)) {
            const auto& who = competitor->Competitor;
            if (!who) continue;
            // A competitor's name is shown as it is, while a text option's name goes through the
            // translation. The competitor's id is what the vote will send.
            AddPage(who->Name.value_or(""), who->IconUrl.value_or(""), who->FlagUrl.value_or(""),
                    who->_id.value_or(""));
        }
    }
}

void VoteShakeManager::AddPage(const std::string& name, const std::string& picture,
                               const std::string& flag, const std::string& identifier) {
    if (!VoteShakeOptionPrefab || !voteShakeContentRect) {
        engine::Log::Error("The vote shake has no option template.");
        return;
    }
    engine::Node& page = engine::Instantiate(VoteShakeOptionPrefab, *voteShakeContentRect);
    // Nothing is recorded until the option is found, so a failed page leaves no gap in the list.
    auto* option = page.FindInSubtree<VoteShakeOptionManager>(true);
    if (!option) {
        engine::Log::Error("The option template made no option.");
        page.Destroy();
        return;
    }
    if (option->optionNameText) option->optionNameText->SetText(name);
    Load(option->mainImage, picture);
    // Both flag images are hidden, so a template picture does not show for an option without a
    // flag.
    if (flag.empty()) {
        Hide(option->secondaryImage);
        Hide(option->iconNextToText);
    } else {
        Load(option->secondaryImage, flag);
        Load(option->iconNextToText, flag);
    }
    // VoteShakeDetected reads this back to fill in the answer.
    option->targetIdentifier = identifier;
    VoteShakeOptionScripts.emplace_back(*option);
    if (PageTogglePrefab && paginationGroupRect)
        pageMarkerObjects.emplace_back(engine::Instantiate(PageTogglePrefab, *paginationGroupRect));
}

engine::Routine VoteShakeManager::LayOutPager() {
    // The pages were created in this same frame, so the pager is moved only once the frame has
    // ended.
    co_await engine::Wait::EndOfFrame();
    if (ui::PagedSnapView* pager = voteOptionsScrollSnap.Get())
        if (pager->PageCount() > 0) pager->GoToPage(0, false);
    ChangeVoteOptionSize();
}

// Shrinks the options first and then enlarges the current one. The tweens work on the first child,
// so the page node keeps its own scale.
void VoteShakeManager::ChangeVoteOptionSize() {
    for (const auto& option : VoteShakeOptionScripts)
        if (option)
            if (engine::Node* first = FirstChild(option->GetNode()))
                ui::Tweens::Scale(ui::RectOf(*first), kOtherPageScale, kScaleSeconds).Replacing();
    ui::PagedSnapView* pager = voteOptionsScrollSnap.Get();
    if (!pager) return;
    const int page = pager->CurrentPage();
    // Covers an empty list as well: with no options, page 0 is already out of range.
    if (page < 0 || page >= static_cast<int>(VoteShakeOptionScripts.size())) return;
    if (VoteShakeOptionManager* current = VoteShakeOptionScripts[page].Get())
        if (engine::Node* first = FirstChild(current->GetNode())) {
            ui::Rect& rect = ui::RectOf(*first);
            // The loop above has also started a shrink on this rect; Replacing puts the growth in
            // its place.
            ui::Tweens::Scale(rect, rect.localScale.Get().x * kCurrentPageGrowth, kScaleSeconds)
                .Replacing();
        }
}

// ---- Voting --------------------------------------------------------------------------

void VoteShakeManager::OnVoteClick() {
    if (ui::Group* confirm = confirmVoteSectionGroup.Get()) {
        // Activated before the fade, because CloseVoteShake leaves the section switched off.
        confirm->GetNode().SetActive(true);
        ui::Tweens::Fade(*confirm, 1, kFadeSeconds).Replacing();
    }
    if (ui::Group* choose = voteSectionGroup.Get()) {
        engine::Ref<ui::Group> kept(*choose);
        // The section is switched off only after it has faded, through a reference that is tested
        // again at that point.
        ui::Tweens::Fade(*choose, 0, kFadeSeconds).Replacing().OnComplete([kept] {
            if (kept) kept->GetNode().SetActive(false);
        });
    }
    // A second click must not leave two listeners running, which could cast two votes from one
    // shake.
    StopListening();
    const bool canListen = engine::Services::Accelerometer().IsAvailable();
    // The button is shown only when there is no accelerometer to listen to.
    SetShown(shakeBtn, !canListen);
    if (canListen) listener_ = StartRoutine("ListenForShake", ListenForShake());
}

void VoteShakeManager::StopListening() {
    if (listener_) StopRoutine(listener_);
    listener_ = {};
}

engine::Routine VoteShakeManager::ListenForShake() {
    co_await ShakeDetection::UntilShaken(*this);
    // Cleared before the vote is handled, so a later StopListening does not stop a routine that is
    // already past its wait.
    listener_ = {};
    VoteShakeDetected();
}

// Reads the chosen option first and turns the pager back to its first page last; the other way
// round the vote would go to page 0. The loading sign is shown at once and taken down again if
// there is nothing to send.
void VoteShakeManager::VoteShakeDetected() {
    AppStatusManager::SetLoadingShown(true);
    engine::Services::Vibration().Vibrate();
    SetShown(shakeBtn, false);

    ui::PagedSnapView* pager = voteOptionsScrollSnap.Get();
    // Without a pager the first option counts as chosen.
    const int page = pager ? pager->CurrentPage() : 0;
    VoteShakeOptionManager* option =
        page >= 0 && page < static_cast<int>(VoteShakeOptionScripts.size())
            ? VoteShakeOptionScripts[page].Get()
            : nullptr;
    if (!option || !currentShake) {
        // Nothing to vote for: no request that would be refused anyway.
        AppStatusManager::SetLoadingShown(false);
        engine::Log::Warning("The vote shake has no option to vote for; nothing is sent.");
        return;
    }
    auto answer = std::make_shared<MultipleChoiceQuestionAnswer>();
    answer->TargetIdentifier = option->targetIdentifier;
    auto votes = std::make_shared<Entities::Packages::ShakeQuestionAnswers>();
    auto dashboard = Faces::Game().HeldDashboard();
    // With no dashboard held, the ids stay unset and the vote is sent all the same.
    votes->DashboardId = dashboard ? dashboard->_id : Json::Text();
    votes->OneSignalAppId =
        dashboard && dashboard->Player ? dashboard->Player->OneSignalAppId : Json::Text();
    votes->Answers = std::vector<Entities::Ptr<Entities::Abstraction::Answer>>{answer};
    auto package = std::make_shared<Entities::Packages::ShakePackage>();
    package->ShakeId = currentShake->_id;
    package->ShakeQuestionAnswers = votes;
    // Kept in the member because the success handler passes it to the card once the reply is in.
    voteShakeAnswers = {answer};
    // Runs as a routine of its own, separate from listener_, so StopListening in Leave does not
    // cut the request off.
    StartRoutine("SendVote", SendVote(std::move(package)));
    if (pager && pager->PageCount() > 0) pager->GoToPage(0, false);
}

engine::Routine VoteShakeManager::SendVote(Json::Ptr<Entities::Packages::ShakePackage> package) {
    engine::Routine request = Gateway::ShakeApiGateway::PostShakeSuccess(
        std::move(package),
        [this](Json::Text) {
            // A copy: the screen may be entered again while the card updates.
            auto finish = OnShakeFinished;
            // The card gets the answers before the screen goes home.
            if (finish) finish(voteShakeAnswers);
            RouterManager::GoToRoute(Routes::Home);
            AppStatusManager::SetLoadingShown(false);
            HideVoteShakeBalloon();
        },
        [](std::string error) {
            // The card is not told, so the vote can be cast again from it.
            FailedRequest::Report("VoteShake", error,
                                  [] { RouterManager::GoToRoute(Routes::Home); });
        });
    co_await std::move(request);
}

// ---- Closing -------------------------------------------------------------------------

void VoteShakeManager::ClearPages() {
    // Both lists are emptied along with their nodes. An option left behind would shift the index,
    // and the next visit's first page would point at an old option.
    for (const auto& option : VoteShakeOptionScripts)
        if (option) option->GetNode().Destroy();
    for (const auto& marker : pageMarkerObjects)
        if (marker) marker->Destroy();
    VoteShakeOptionScripts.clear();
    pageMarkerObjects.clear();
}

// Puts the screen back to its choosing state. With false, the shake is also marked as completed;
// with true it is not, so it can be opened again.
void VoteShakeManager::CloseVoteShake(bool wasCloseButtonClicked) {
    if (ui::Group* choose = voteSectionGroup.Get()) {
        choose->GetNode().SetActive(true);
        ui::Tweens::Fade(*choose, 1, kCloseFadeSeconds).Replacing();
    }
    engine::Ref<VoteShakeManager> self(this);
    // Holds its own copy of the shake, since currentShake may already be another one when the fade
    // completes. Without a confirm section the same steps run at once.
    auto done = [self, wasCloseButtonClicked, shake = currentShake] {
        if (!self) return;
        if (self->confirmVoteSectionGroup)
            self->confirmVoteSectionGroup->GetNode().SetActive(false);
        self->ClearPages();
        if (!wasCloseButtonClicked && shake && shake->_id)
            Faces::Game().AddNewCompletedShake(*shake->_id);
        Faces::Game().HideVoteShakeTicker(false);
    };
    if (ui::Group* confirm = confirmVoteSectionGroup.Get())
        ui::Tweens::Fade(*confirm, 0, kCloseFadeSeconds).Replacing().OnComplete(done);
    else
        done();
}

void VoteShakeManager::HideVoteShakeBalloon() {
    Faces::Game().HideVoteShakeBalloon();
}

}  // namespace Vornak
