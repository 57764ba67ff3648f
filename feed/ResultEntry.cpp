/*
 * Shows the outcome of one event as a card that opens and closes. SetupResult takes the
 * notification, builds a module for the main goal, adds option results to it, and sums the heights
 * that the open card will need; league sections follow as their requests answer. A tap runs
 * DoEntryTweens, which moves sizes and fades between the closed and open values and passes the
 * time on to the module through ResizeMainModule. The first opening of an unread result reports it
 * read, and the reply greys the card. OnFrame switches the card's content off while it is out of
 * view.
 */
#include "feed/ResultEntry.h"

#include <algorithm>
#include <utility>

#include "backend/connect/NotificationConnect.h"
#include "backend/gateway/TopTenApiGateway.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "feed/FeedEntry.h"
#include "prediction/CardHeights.h"
#include "prediction/ReplyBox.h"
#include "shell/core/Faces.h"
#include "shell/services/AudioSingleton.h"
#include "shell/services/CommonPopups.h"
#include "shell/services/ErrorLogger.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Abstraction::Answer;
using Entities::Enums::GoalType;

namespace {

// The event picture stays faint behind an open card, at a fifth of full opacity; closing takes it
// to 0.
constexpr float kBackgroundOpenAlpha = 0.2f;

template <class T>
void SetShown(const engine::Ref<T>& view, bool shown) {
    if (T* v = view.Get()) v->GetNode().SetActive(shown);
}

void Fade(ui::Graphic* g, float alpha, double seconds) {
    if (g) ui::Tweens::Fade(*g, alpha, seconds).Replacing();
}

void Fade(ui::Group* g, float alpha, double seconds) {
    if (g) ui::Tweens::Fade(*g, alpha, seconds).Replacing();
}

void Resize(ui::Rect* rect, ui::Vec2 size, double seconds) {
    if (rect) ui::Tweens::Size(*rect, size, seconds).Replacing();
}

void SetColor(ui::Graphic* g, ui::Color c) {
    if (!g) return;
    // A colour tween still running would write over the value set below, so it is ended first.
    ui::Tween::Kill(*g, "color");
    g->color = c;
}

// Gives an empty token when the dashboard, its player or the session is missing.
std::string TokenOf(const std::shared_ptr<Entities::Dashboard>& dashboard) {
    return dashboard && dashboard->Player ? dashboard->Player->TokenSession.value_or("") : "";
}

void AddToErrorLog(const std::string& error, const std::string& method) {
    if (auto* logger = ErrorLogger::Instance())
        logger->AddErrorToLog(error, method);
    else
        engine::Log::Warning("No error log: the " + method + " error was not kept.");
}

}  // namespace

// ---- Life ------------------------------------------------------------------------

void ResultEntry::OnCreated() {
    // The box carries the dispatcher that brings the ReadNotification reply back to the card.
    replyBox_ = std::make_shared<ReplyBox>(GetRuntime().Dispatch());
}

void ResultEntry::OnDestroyed() {
    // A reply may still be on its way when the card goes, and its callback knows the box only
    // weakly.
    if (replyBox_) replyBox_->Close();
}

void ResultEntry::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("thisEntryTransform", thisEntryTransform);
    // This parent and otherSectionsContent are dereferenced without a test when modules and
    // sections are made, so both must be set in the template.
    check.Require("mainModuleContent", mainModuleContent);
    check.Require("otherSectionsContent", otherSectionsContent);
}

void ResultEntry::LogOnce(const std::string& message) {
    // The whole message is the key: three option goals with the same trouble give one log line,
    // while two different messages give two.
    if (std::find(logged_.begin(), logged_.end(), message) != logged_.end()) return;
    logged_.push_back(message);
    engine::Log::Error("Result card " + thisResultID + ": " + message);
}

void ResultEntry::After(double seconds, std::function<void()> work) {
    // A tween used as a timer: its value is ignored and the work runs on completion. The work
    // should test the card's state again, since the card may have been toggled meanwhile.
    ui::Tween::Float(0, 1, seconds, [](float) {}).Target(*this).OnComplete(std::move(work));
}

// ---- Building --------------------------------------------------------------------

void ResultEntry::SetupResult(NotificationPtr resultNotification) {
    thisResultNotification = std::move(resultNotification);
    if (!thisResultNotification) {
        engine::Log::Error("The result card was given no notification.");
        return;
    }
    thisResultID = thisResultNotification->_id.value_or("");
    GetNode().SetName("RESULT: " + thisResultID);
    thisEventEntry = thisResultNotification->Event;
    if (!thisEventEntry) {
        // The card still goes through the height steps below, with no module's height added.
        LogOnce("the notification has no event; there is nothing to show.");
    } else {
        BuildModules();
        backgroundImageURL = thisEventEntry->LocationImageUrl.value_or("");
        if (thisEventEntry->_id && IsLive())
            StartRoutine("LoadLeagues", LoadLeagues(*thisEventEntry->_id));
    }
    // The lower area starts where the body ends.
    if (ui::Rect* lower = otherModulesTransform.Get())
        lower->anchorOffset = {lower->anchorOffset.Get().x, -finalEntryHeight};
    // Added only after the lower area was placed, since that area starts at the body's end. With a
    // body of 300, a lower area of 100 and a bottom of 20, the area starts at -300,
    // finalEntryHeight becomes 400 and the open card is 420 high.
    finalEntryHeight += kLowerAreaHeight;
    SetShown(otherModulesTransform, false);
    if (thisResultNotification->IsRead) ShowAsRead();
    finalEntrySize = {finalEntrySize.x, finalEntryHeight + kBottomHeight};
}

// Answers are paired with goals by position, so the goal's index is also the answer's. No list or
// an index past its end gives null. thisEventEntry must be set.
std::shared_ptr<Answer> ResultEntry::RealAnswerAt(std::size_t index) const {
    const auto& real = thisEventEntry->RealAnswers;
    return real && index < real->size() ? (*real)[index] : nullptr;
}

std::shared_ptr<Answer> ResultEntry::PlayerAnswerAt(std::size_t index) const {
    const auto& guesses = thisEventEntry->PlayersAnswers;
    // Only the first guess record is read; the player's answers then follow the goals' order like
    // the real ones.
    if (!guesses || guesses->empty() || !(*guesses)[0]) return nullptr;
    const auto& answers = (*guesses)[0]->Answers;
    return answers && index < answers->size() ? (*answers)[index] : nullptr;
}

int ResultEntry::Precision() const {
    const auto& guesses = thisEventEntry->PlayersAnswers;
    // Without a guess the precision is 0.
    return guesses && !guesses->empty() && (*guesses)[0] ? (*guesses)[0]->Precision : 0;
}

void ResultEntry::BuildModules() {
    const auto& goals = thisEventEntry->Goals;
    const std::size_t count = goals ? goals->size() : 0;
    const auto& guesses = thisEventEntry->PlayersAnswers;
    // This is only logged: the modules are still built, and their views get a null guess.
    if (!guesses || guesses->empty() || !(*guesses)[0] || !(*guesses)[0]->Answers)
        LogOnce("the notification has no answers of the player; no guess is shown.");
    // The main goal first, wherever it stands, so option goals listed before
    // it still find the module that shows them.
    for (std::size_t i = 0; i < count; ++i) {
        const auto& goal = (*goals)[i];
        if (!goal || !goal->IsMain) continue;
        if (hasMainModule_) {
            LogOnce("the event has more than one main goal; only the first is shown.");
            break;
        }
        // Kept for ShowOptions, which compares the option goals' positions with it.
        mainGoalIndex_ = i;
        switch (goal->GoalType) {
            case GoalType::SimpleWinner:
                MakeSimple(i);
                break;
            case GoalType::IntegerWinner:
                MakeInteger(i);
                break;
            case GoalType::Podium:
                MakePodium(i);
                break;
            default:
                LogOnce("its main goal is of a kind the card cannot show.");
                break;
        }
        // A main goal that produced no module ends the search; a later main goal is not tried in
        // its place.
        if (!hasMainModule_) break;
    }
    // Tells an event with no main goal from one whose main goal failed, which has logged its own
    // reason. The count test comes first because goals may be null.
    if (!hasMainModule_ && count > 0 &&
        std::none_of(goals->begin(), goals->end(), [](const auto& g) { return g && g->IsMain; }))
        LogOnce("the event has no main goal; only its header is shown.");
    if (count == 0) LogOnce("the event has no goals; only its header is shown.");
    ShowOptions();
}

template <class View>
View* ResultEntry::MakeView(const engine::Template& prefab, const char* what) {
    // Every failure here is logged and returns null, and callers then add no height for the
    // module.
    if (!prefab) {
        LogOnce(std::string("no template for the ") + what + "; the result is not shown.");
        return nullptr;
    }
    engine::Node& node = engine::Instantiate(prefab, *mainModuleContent);
    // Puts the module ahead of what the template already has under that parent.
    node.MoveToStart();
    auto* view = node.FindInSubtree<View>(true);
    if (!view) {
        LogOnce(std::string("the ") + what + "'s template made no view.");
        // Removes the node just made, so a template without the view leaves no empty block in the
        // card.
        node.Destroy();
        return nullptr;
    }
    // Set only once a view exists. BuildModules reads it to detect a second main goal and a failed
    // first one.
    hasMainModule_ = true;
    return view;
}

template <class View, class RealAnswer, class Setup>
View* ResultEntry::MakeResultView(std::size_t index, const engine::Template& prefab,
                                  const char* what, Setup setup) {
    // The cast also gives null for an answer of another kind. It is tested before MakeView, so no
    // node is made for a result that cannot be shown.
    auto real = std::dynamic_pointer_cast<RealAnswer>(RealAnswerAt(index));
    if (!real) {
        LogOnce(std::string("the real result of its ") + what +
                " is missing; the result is not shown.");
        return nullptr;
    }
    auto* view = MakeView<View>(prefab, what);
    if (!view) return nullptr;
    // A missing or other guess is null: the view shows none.
    setup(*view, real, std::dynamic_pointer_cast<RealAnswer>(PlayerAnswerAt(index)));
    engine::Ref<View> kept(view);
    // The view follows the card through two events: this one fires at each opening or closing with
    // the tween time, the one below when the card comes back into view.
    ResizeMainModule.Add([kept](float t) {
        if (kept) kept->DoTweens(t);
    });
    CheckMainModuleImageLoader.Add([kept] {
        if (kept) kept->CheckImageLoaders();
    });
    return view;
}

void ResultEntry::MakeSimple(std::size_t index) {
    auto* view = MakeResultView<SimpleResult, Entities::Answers::SimpleWinnerAnswer>(
        index, simpleResultModulePrefab, "winner goal",
        [&](SimpleResult& v, auto real, auto player) {
            // Runs inside MakeResultView, so capturing by reference is sound; player is null when
            // there is no matching guess.
            v.SetupSimpleResult(thisEventEntry, real, player, Precision());
        });
    if (!view) return;
    thisSimpleResult = engine::Ref(view);
    // Grows only when the view was made; SetupResult adds the lower area and bottom on top.
    finalEntryHeight += kSimpleHeight;
}

void ResultEntry::MakeInteger(std::size_t index) {
    auto* view = MakeResultView<IntegerResult, Entities::Answers::IntegerWinnerAnswer>(
        index, integerResultModulePrefab, "score goal",
        [&](IntegerResult& v, auto real, auto player) {
            v.SetupIntegerResult(thisEventEntry, real, player, Precision());
        });
    if (!view) return;
    thisIntegerResult = engine::Ref(view);
    finalEntryHeight += kIntegerHeight;
}

void ResultEntry::MakePodium(std::size_t index) {
    // Unlike the two other kinds, the podium goes straight to MakeView, so its module appears even
    // when the real podium is missing.
    auto* view =
        MakeView<CompetitorNotificationController>(podiumResultModulePrefab, "podium result");
    if (!view) return;
    thisCompetitorNotificationController = engine::Ref(view);
    if (auto* layout = mainModuleContent->GetComponent<ui::VerticalLayout>())
        layout->spacing = kPodiumSpacing;
    // A closed podium card has its own height. It is stored as the size DoEntryTweens closes to
    // and also applied at once, since the card starts closed.
    initialEntrySize = {initialEntrySize.x, kPodiumClosedHeight};
    CardHeights::SetHeight(thisEntryTransform.Get(), kPodiumClosedHeight);
    auto real = std::dynamic_pointer_cast<Entities::Answers::PodiumAnswer>(RealAnswerAt(index));
    if (real)
        view->SetWinners(*real);
    else
        LogOnce("the real podium is missing; no winners are shown.");
    view->Init(thisEventEntry);
    engine::Ref<CompetitorNotificationController> kept(view);
    ResizeMainModule.Add([kept](float t) {
        if (kept) kept->Execute(t);
    });
    finalEntryHeight += kPodiumHeight;
}

void ResultEntry::ShowOptions() {
    const auto& goals = thisEventEntry->Goals;
    if (!goals) return;
    for (std::size_t i = 0; i < goals->size(); ++i) {
        const auto& goal = (*goals)[i];
        if (!goal || goal->IsMain || goal->GoalType != GoalType::Option) continue;
        auto option = std::dynamic_pointer_cast<Entities::Goals::OptionGoal>(goal);
        // Options have room only in the simple module, so with a score or podium main goal they
        // are logged and skipped.
        SimpleResult* simple = thisSimpleResult.Get();
        if (!simple || !option) {
            LogOnce("its option goals belong to a main goal that shows none; they are not shown.");
            continue;
        }
        // Only worth a log line: the main module was built before this loop, so the option is
        // shown all the same.
        if (i < mainGoalIndex_) LogOnce("an option goal comes before the main goal.");
        simple->SetupOptionsResults(
            option->OptionNameKey(),
            std::dynamic_pointer_cast<Entities::Answers::OptionAnswer>(RealAnswerAt(i)),
            std::dynamic_pointer_cast<Entities::Answers::OptionAnswer>(PlayerAnswerAt(i)));
    }
}

// ---- League sections -------------------------------------------------------------

engine::Routine ResultEntry::LoadLeagues(std::string eventId) {
    // The callbacks write to these locals by reference, which works because the coroutine stays
    // suspended, with its locals alive, until the request ends. eventId is taken by value for the
    // same reason: it must outlast the caller.
    Json::List<Json::Ptr<Entities::League>> leagues;
    bool answered = false;
    auto request = Gateway::TopTenApiGateway::GetLeaguesWithTournament(
        eventId,
        [&](Json::List<Json::Ptr<Entities::League>> list) {
            leagues = std::move(list);
            answered = true;
        },
        [&](std::string error) {
            engine::Log::Error("The leagues of " + eventId + " did not come: " + error);
            answered = true;
        });
    co_await request;
    // A failed request sets answered but leaves leagues null, so it ends here like an empty list,
    // and no section is made.
    if (!answered || !leagues || leagues->empty()) co_return;
    SetShown(otherModulesTransform, true);
    auto self = engine::Ref(this);
    for (const auto& league : *leagues) {
        if (!league || !league->_id) continue;
        const std::string leagueId = *league->_id;
        // Started and not awaited, so one slow or failed league does not hold up the others;
        // sections are added in the order the rankings arrive. The card may be gone by then, hence
        // the Ref.
        StartRoutine(Gateway::TopTenApiGateway::GetTopTen(
            eventId, leagueId,
            [self](Json::Ptr<Entities::ParticipantsLeagueResult> result) {
                if (self) self->AddLeagueSection(result);
            },
            [eventId, leagueId](std::string error) {
                engine::Log::Error("The answers of league " + leagueId + " for " + eventId +
                                   " did not come: " + error);
            }));
    }
}

void ResultEntry::AddLeagueSection(
    const std::shared_ptr<Entities::ParticipantsLeagueResult>& result) {
    if (!result) {
        LogOnce("a league's ranking came empty; it gets no section.");
        return;
    }
    if (!leagueResultSectionPrefab) {
        LogOnce("the league result section is not in the app yet; no league is shown.");
        return;
    }
    engine::Node& node = engine::Instantiate(leagueResultSectionPrefab, *otherSectionsContent);
    auto* section = node.FindInSubtree<LeagueResultSection>(true);
    if (!section) {
        LogOnce("the league section's template made no section.");
        // Without a section the new node has no use and would stay in the list as a gap.
        node.Destroy();
        return;
    }
    section->SetupLeagueResults(result, thisEventEntry);
    auto self = engine::Ref(this);
    // The section drives the card's height through these two callbacks: one asks for extra room
    // when it opens, the other gives it back.
    section->EnlargeResultEntry = [self](float howMuchMore) {
        if (self) self->EnlargeEntry(howMuchMore);
    };
    section->ShrinkResultEntry = [self] {
        if (self) self->ShrinkEntry();
    };
    thisLeagueResultScripts.emplace_back(section);
}

void ResultEntry::EnlargeEntry(float howMuchMore) {
    // The target is built from the fixed open height and not from the current one, so repeated
    // calls do not add up: with 400 and a request for 150 the card goes to 550 each time.
    CardHeights::TweenHeight(thisEntryTransform.Get(), finalEntryHeight + howMuchMore,
                             kSectionSeconds);
    CardHeights::TweenHeight(otherModulesTransform.Get(), LowerAreaHeight() + howMuchMore,
                             kSectionSeconds);
    // Closes each section whose isOpen is already set, the caller included, so a section must call
    // this before it sets isOpen if it is to stay open.
    for (const auto& section : thisLeagueResultScripts)
        if (section && section->isOpen) section->CloseEntry();
}

void ResultEntry::ShrinkEntry() {
    CardHeights::TweenHeight(thisEntryTransform.Get(), finalEntrySize.y, kSectionSeconds);
    // Returns to the lower area's height recorded when the card's opening tween ended.
    CardHeights::TweenHeight(otherModulesTransform.Get(), initialOtherSectionHeight,
                             kSectionSeconds);
}

// ---- Open and close --------------------------------------------------------------

void ResultEntry::ResizeEntry() {
    if (auto* audio = AudioSingleton::Instance()) audio->PlayClick();
    DoEntryTweens();
}

void ResultEntry::DoEntryTweens() {
    // Fixed before isOpen flips near the end, so all the targets below agree on the direction.
    const bool opening = !isOpen;
    const double t = tweenTime;
    auto self = engine::Ref(this);
    if (opening) {
        SetShown(otherModulesTransform, true);
        CheckOpenResults.Invoke(thisResultID);
        SetShown(backgroundEventImage, true);
        for (auto& image : imagesToFadeIn) SetShown(image, true);
        // Hidden only after the fade. If the card is closed again within t, isOpen is false when
        // this runs and the images stay shown, as the closed card needs them.
        After(t, [self] {
            if (!self || !self->isOpen) return;
            for (auto& image : self->imagesToFadeOut) SetShown(image, false);
        });
        // The picture is fetched at an opening, not at setup, and not again once it is loaded.
        if (ImageLoader* loader = backgroundEventImageLoader.Get();
            loader && !loader->IsLoaded() && !backgroundImageURL.empty())
            loader->LoadImage(backgroundImageURL);
    } else {
        // Waits as long as the lower area's own shrinking takes; the pictures below wait for the
        // card's tween time instead. Either is skipped if the card was reopened meanwhile.
        After(kSectionSeconds, [self] {
            if (self && !self->isOpen) SetShown(self->otherModulesTransform, false);
        });
        After(t, [self] {
            if (!self || self->isOpen) return;
            SetShown(self->backgroundEventImage, false);
            for (auto& image : self->imagesToFadeIn) SetShown(image, false);
        });
        // Shown at once, since a hidden image could not be seen fading in.
        for (auto& image : imagesToFadeOut) SetShown(image, true);
    }

    CardHeights::TweenHeight(thisEntryTransform.Get(),
                             opening ? finalEntrySize.y : initialEntrySize.y, t, [self] {
                                 // Records the lower area's settled height, which ShrinkEntry and
                                 // the next closing return to. Skipped if the card was closed
                                 // before the tween ended.
                                 if (self && self->isOpen)
                                     self->initialOtherSectionHeight = self->LowerAreaHeight();
                             });
    Resize(resultSliceTransform.Get(), opening ? finalGuessSlicesSize : iniGuessSliceSize, t);
    Resize(openCloseButtonTransform.Get(),
           opening ? finalOpenCloseButtonSize : iniOpenCloseButtonSize, t);
    Resize(resultButtonBackgroundTransform.Get(),
           opening ? finalGuessButtonBackgroundSize : iniGuessButtonBackgroundSize, t);

    // The open share: at opening e is 1, so imagesToFadeIn go to 1 and the tab text and
    // imagesToFadeOut to 0; at closing e is 0 and they swap.
    const float e = opening ? 1.f : 0.f;
    Fade(openTabText.Get(), 1 - e, t);
    Fade(backgroundEventImage.Get(), opening ? kBackgroundOpenAlpha : 0.f, t);
    for (auto& image : imagesToFadeIn) Fade(image.Get(), e, t);
    for (auto& image : imagesToFadeOut) Fade(image.Get(), 1 - e, t);
    Fade(otherModulesGroup.Get(), e, t);

    if (opening) {
        // Tested at each opening, so a report that failed is sent again the next time the card
        // opens.
        if (thisResultNotification && !thisResultNotification->IsRead) SendIsRead();
    } else {
        CardHeights::TweenHeight(otherModulesTransform.Get(), initialOtherSectionHeight,
                                 kSectionSeconds);
        for (const auto& section : thisLeagueResultScripts)
            if (section) section->CloseEntry();
    }
    // Flips after the targets are chosen and before the module is told, so a listener that looks
    // at isOpen sees the new state.
    isOpen = !isOpen;
    ResizeMainModule.Invoke(tweenTime);
}

// ---- Read state ------------------------------------------------------------------

void ResultEntry::SendIsRead() {
    // Offline the report is skipped without a popup, and the notification stays unread. _isWaiting
    // stops a quick close and reopen from sending a second report.
    if (FeedEntry::IsOffline() || _isWaiting || !thisResultNotification) return;
    _isWaiting = true;
    std::weak_ptr<ReplyBox> weakBox = replyBox_;
    engine::Ref<ResultEntry> self(this);
    Connect::NotificationConnect::ReadNotification(
        thisResultID, TokenOf(Faces::Game().HeldDashboard()),
        [weakBox, self](std::string error, bool marked) {
            // The callback only passes the reply on; the card is looked up inside the posted work,
            // and nothing happens if it is gone.
            ReplyBox::Post(weakBox, [self, error = std::move(error), marked] {
                if (ResultEntry* card = self.Get()) card->HandleReadReply(error, marked);
            });
        });
}

void ResultEntry::HandleReadReply(const std::string& error, bool marked) {
    // The next opening may report again, whatever came back.
    _isWaiting = false;
    // A reply that does not say true left the notification unread.
    if (!error.empty() || !marked) {
        const std::string text = error.empty() ? "the back end did not mark it read" : error;
        CommonPopups::Show({.isErrorPopup = true});
        AddToErrorLog(text, "ReadNotification");
        engine::Log::Error("Marking the result " + thisResultID + " read failed: " + text);
        return;
    }
    // Stops later openings from reporting again, so the unread count below drops once for this
    // notification. None of the three steps runs on a failed reply, and the card keeps its unread
    // colours.
    if (thisResultNotification) thisResultNotification->IsRead = true;
    Faces::Unread().RemoveOneUnread();
    ShowAsRead();
}

// Serves both a notification that was already read at setup and one just confirmed by the back
// end.
void ResultEntry::ShowAsRead() {
    SetColor(openCloseSliceImage.Get(), kReadGrey);
    SetColor(openCloseForegroundSliceImage.Get(), kReadGrey);
    SetColor(openCloseBackSliceImage.Get(), kReadBackGrey);
}

// ---- Sizes -----------------------------------------------------------------------

float ResultEntry::CardHeight() const {
    return CardHeights::Height(thisEntryTransform.Get());
}

float ResultEntry::LowerAreaHeight() const {
    return CardHeights::Height(otherModulesTransform.Get());
}

// ---- In view ---------------------------------------------------------------------

void ResultEntry::OnFrame() {
    ui::Rect* rect = trans.Get();
    // Both are needed: without the rect or the mask object the card is left as it is, and inView_
    // keeps its last value.
    if (!rect || !internalMaskObject) return;
    inView_ =
        CardHeights::InVisibleBand(*rect, CardHeight(), kVisibleBottomMargin, kVisibleTopMargin);
    if (!inView_) {
        // The state is tested first, so SetActive is called on the frame the card leaves the band
        // and not on each one after it.
        if (internalMaskObject->ActiveSelf()) internalMaskObject->SetActive(false);
        return;
    }
    if (!internalMaskObject->ActiveSelf()) {
        internalMaskObject->SetActive(true);
        // Fires once per return into view, after the content is active again, so the module can
        // check its image loaders then and not every frame.
        CheckMainModuleImageLoader.Invoke();
    }
}

}  // namespace Vornak
