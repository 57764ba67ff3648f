/*
 * Runs a shake card: OnInit takes the record, KindOf turns its type into a material, a layout and
 * a route, and ApplyKind dresses the card. StartAnimationSequence opens and closes it. OnSubmit
 * goes to the shake's route, whose finish callback leads to OnShakeShaken and, through the
 * dispatcher, to FinishShake. A vote card has two more states: voted, with a countdown, and
 * results, once VoteShakeRanking is there. The methods share thisShakeEntry and isOpen, and
 * callbacks that may outlive the card hold a Ref and test it.
 */
#include "feed/ShakeEntry.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "backend/support/BuildSettings.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Wait.h"
#include "engine/net/Reachability.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "feed/BlackList.h"
#include "feed/HomeFeedCalls.h"
#include "feed/ShakePopup.h"
#include "feed/VoteShakeResultController.h"
#include "feed/VoteShakeTargets.h"
#include "prediction/CardHeights.h"
#include "prediction/QuestionOdds.h"
#include "shell/core/Faces.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Enums::TargetType;

namespace {

constexpr const char* kCountdown = "UpdateTimeToFinish";
constexpr const char* kResultList = "SetupVoteShakeResult";

// References may be unset; this helper and the ones below skip a null one, so their callers need
// no test of their own.
void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

template <class T>
void SetShownOf(const engine::Ref<T>& component, bool shown) {
    if (component) component->GetNode().SetActive(shown);
}

void SetText(const engine::Ref<ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void Fade(ui::Graphic* graphic, float alpha, double seconds) {
    if (graphic) ui::Tweens::Fade(*graphic, alpha, seconds).Replacing();
}

void Fade(ui::Group* group, float alpha, double seconds) {
    if (group) ui::Tweens::Fade(*group, alpha, seconds).Replacing();
}

void ScaleTo(ui::Rect* rect, float scale, double seconds) {
    if (rect) ui::Tweens::Scale(*rect, scale, seconds).Replacing();
}

ui::Rect* RectOf(ImageLoader* loader) {
    return loader ? &ui::RectOf(loader->GetNode()) : nullptr;
}

// Keeps the first match in walk order; null when no node below the root has the name.
engine::Node* FindByName(engine::Node& root, const std::string& name) {
    engine::Node* found = nullptr;
    root.Walk(
        [&](engine::Node& node) {
            if (!found && node.Name() == name) found = &node;
        },
        true);
    return found;
}

// An index past the last child, or a child without a text below it, gives an empty string.
std::string ChildText(engine::Node& node, std::size_t index) {
    if (index >= node.ChildCount()) return "";
    auto* text = node.Child(index).FindInSubtree<ui::Text>(true);
    return text ? text->GetText() : "";
}

}  // namespace

// ---- The kinds ---------------------------------------------------------------------

ShakeEntry::Kind ShakeEntry::KindOf(ShakeType type) {
    using L = Kind::Layout;
    // One row per type keeps the differences between the kinds in one place. The material is a
    // pointer to a member: the row names the field, and ApplyKind reads it from the card. A type
    // outside the cases gets a default Kind, so callers test supported before they use the rest.
    switch (type) {
        case ShakeType::Sponsored:
            return {true, true, &ShakeEntry::_standardShakeMat, L::Sponsor, Routes::Shake};
        case ShakeType::Event:
            return {true, true, &ShakeEntry::_standardShakeMat, L::Event, Routes::Shake};
        case ShakeType::Question:
            return {true, false, &ShakeEntry::_voteShakeMat, L::Vote, Routes::VoteShake};
        case ShakeType::Time:
            return {true, false, &ShakeEntry::_timeShakeMat, L::Sponsor, Routes::TimeShake};
        case ShakeType::Lightning:
            return {true, false, &ShakeEntry::lightningShakeUI, L::Sponsor, Routes::Shake};
    }
    return {};
}

std::string ShakeEntry::TimeShakeImage() {
    return BuildSettings::Get().UrlPointer + kTimeShakeClockPath;
}

// Splits the span into units; parts of a second are dropped and a negative span counts as zero.
// For 93,784 s, one day leaves 7,384 s, which is 2 hours, 3 minutes and 4 seconds: "1D 2H 03m
// 04s".
std::string ShakeEntry::FormatTimeLeft(std::int64_t ticksLeft) {
    const std::int64_t seconds =
        std::max<std::int64_t>(0, ticksLeft) / Json::DateTime::kTicksPerSecond;
    const std::int64_t days = seconds / 86'400, hours = seconds / 3'600 % 24,
                       minutes = seconds / 60 % 60, rest = seconds % 60;
    auto two = [](std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    std::string text = std::to_string(days) + "D " + std::to_string(hours) + "H " + two(minutes) +
                       "m " + two(rest) + "s";
    // Leading zero units go: what is left starts at the first unit that counts.
    const auto first = text.find_first_not_of(" DHm0");
    // 303 s makes "0D 0H 05m 03s"; the search skips the padding zero too and stops at the 5,
    // giving "5m 03s". With ten hours left it stops at the 1, so the zeros inside "10H 00m 05s"
    // stay.
    return first == std::string::npos ? "" : text.substr(first);
}

// One generator serves all cards and is seeded once, at its first use. Draws from it are not
// synchronised, so cards must use it from one thread.
std::mt19937& ShakeEntry::PictureRandom() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

// Takes the runtime's clock, cut to whole milliseconds, and marks the value as UTC for the
// comparison with CloseDate.
Json::DateTime ShakeEntry::UtcNow() const {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        GetRuntime().UtcNow().time_since_epoch());
    return Json::DateTime::FromUnixMilliseconds(ms.count(), Json::DateTimeKind::Utc);
}

// ---- Life ------------------------------------------------------------------------

void ShakeEntry::OnStarted() {
    FeedEntry::OnStarted();
    FeedEntryType = Entities::Enums::EntryType::Shake;
}

// Switches the mask object back on in any frame that finds it off, so other code cannot keep it
// hidden while the card gets its frames.
void ShakeEntry::OnFrame() {
    if (internalMaskObject && !internalMaskObject->ActiveSelf())
        internalMaskObject->SetActive(true);
}

// With the flag cleared, a countdown loop that is resumed once more ends without another step.
void ShakeEntry::OnDestroyed() {
    doUpdateTimeToFinishLoop = false;
    FeedEntry::OnDestroyed();
}

// The vote labels and result parts are hidden before ApplyKind, which may show them again for a
// card already voted on; the other order would hide them on such a card. An entry of another type
// leaves thisShakeEntry null, which methods such as OnSubmit and OnUpdate test for.
void ShakeEntry::OnInit(EntryPtr entry) {
    FeedEntryType = Entities::Enums::EntryType::Shake;
    FeedEntry::OnInit(entry);
    thisShakeEntry = std::dynamic_pointer_cast<Record>(entry);
    if (!thisShakeEntry) {
        engine::Log::Error("The shake card was given an entry that is not a shake.");
        return;
    }
    ShakeEntryType = thisShakeEntry->ShakeType;
    const std::string name = engine::ui::TextFormat::ToUpperInvariant(
        LanguageManager::GetTranslationFrom(thisShakeEntry.get(), "NameKey"));
    SetText(shakeNameCloseTxt, name);
    SetText(shakeNameOpenTxt, name);
    SetText(yourVoteWasText, LanguageManager::GetTranslation("(VoteShake)YourVoteWas"));
    SetShownOf(yourVoteWasText, false);
    SetShown(votingEndsInHolder, false);
    SetText(resultText, LanguageManager::GetTranslation("(VoteShake)Result"));
    SetShownOf(resultText, false);
    SetShown(totalVotesBG, false);
    ApplyKind();
    if (lightningEnergyText)
        lightningEnergyText->SetText(std::to_string(thisShakeEntry->LightningEnergy));
}

// CanGuestEnter is set before the support test, so it is also written for an unsupported type,
// whose materials and layout are left as they were.
void ShakeEntry::ApplyKind() {
    const Kind kind = KindOf(thisShakeEntry->ShakeType);
    CanGuestEnter = kind.canGuestEnter;
    if (!kind.supported) {
        engine::Log::Warning("Shake card " + thisShakeEntry->_id.value_or("") + ": " +
                             kUnsupported + " (" +
                             std::to_string(static_cast<int>(thisShakeEntry->ShakeType)) + ").");
        return;
    }
    const auto& material = this->*kind.material;
    for (const auto& part : modularUIParts)
        if (part) part->SetSharedMaterial(material);
    switch (kind.layout) {
        case Kind::Layout::Sponsor:
            // A time shake shows the clock picture, whatever sponsor picture its record names.
            LoadSponsorLayout(thisShakeEntry->ShakeType == ShakeType::Time
                                  ? TimeShakeImage()
                                  : thisShakeEntry->ImageSponsoredUrl.value_or(""));
            break;
        case Kind::Layout::Event:
            LoadEventLayout();
            break;
        case Kind::Layout::Vote:
            LoadVoteLayout();
            break;
        case Kind::Layout::None:
            break;
    }
}

// An empty url keeps the picture the loader has. Clearing isFromEvent also makes
// StartAnimationSequence move this single icon instead of the two event icons.
void ShakeEntry::LoadSponsorLayout(const std::string& url) {
    if (shakeImg1Loader && !url.empty()) shakeImg1Loader->LoadImage(url);
    isFromEvent = false;
    SetShownOf(shakeIconRect, true);
    SetShown(shakeIconsEventGO, false);
    SetShown(VoteShakeIconContainer, false);
    if (shakeIconRect) StartRoutine("ExecuteAnimation", ExecuteAnimation(shakeIconRect));
}

// A team picture without a url is left as it is. With isFromEvent set, StartAnimationSequence
// moves the two event icons rather than the single one.
void ShakeEntry::LoadEventLayout() {
    if (shakeImg2Loader && thisShakeEntry->ImageTeam1Url)
        shakeImg2Loader->LoadImage(*thisShakeEntry->ImageTeam1Url);
    if (shakeImg3Loader && thisShakeEntry->ImageTeam2Url)
        shakeImg3Loader->LoadImage(*thisShakeEntry->ImageTeam2Url);
    isFromEvent = true;
    SetShownOf(shakeIconRect, false);
    SetShown(shakeIconsEventGO, true);
    SetShown(VoteShakeIconContainer, false);
}

// Chooses between three states: voted, closed, and open for votes. A vote already in the record
// goes straight to the voted state and skips the random option pictures, because the right icon
// then has to show the voted option.
void ShakeEntry::LoadVoteLayout() {
    SetShown(VoteShakeIconContainer, true);
    SetShownOf(shakeIconRect, false);
    SetShown(shakeIconsEventGO, false);
    SetText(_voteTxtSlice, LanguageManager::GetTranslation("VoteShakeSubtitle"));
    if (thisShakeEntry->Answers && !thisShakeEntry->Answers->empty()) {
        // The answers passed are empty, since the record already holds the vote and
        // SetVoteShakeAfterShaking keeps what is there.
        SetVoteShakeAfterShaking({});
        return;
    }
    // No close date: voting has no announced end, so the card stays open.
    if (thisShakeEntry->CloseDate && *thisShakeEntry->CloseDate <= UtcNow()) {
        // The close moment itself already counts as closed.
        SetShownOf(openCloseButtonRect, false);
        for (const auto& image : {statusOpenImg, statusClosedImg})
            if (image) image->color = offlineColor;
        SetText(statusOpenTxt, LanguageManager::GetTranslation("Inactive"));
        SetText(statusClosedTxt, LanguageManager::GetTranslation("Inactive"));
    }
    LoadOptionPictures();
}

// Picks options at random for the small pictures. The loaders are filled in the order centre,
// left, right, so with two options the centre and the left get one each and the right is hidden.
// With more options than places, the shuffle decides which ones are shown.
void ShakeEntry::LoadOptionPictures() {
    optionPictures_.clear();
    const auto& question = thisShakeEntry->Question;
    if (!question || !question->Targets) {
        SetShownOf(_voteShakeIconRight, false);
        return;
    }
    // A copy, so that the shuffle does not change the order of the options in the record.
    auto targets = *question->Targets;
    std::shuffle(targets.begin(), targets.end(), PictureRandom());
    ImageLoader* loaders[kMaxOptionPictures] = {
        _voteShakeIconCenter.Get(), _voteShakeIconLeft.Get(), _voteShakeIconRight.Get()};
    const std::size_t shown = std::min<std::size_t>(targets.size(), kMaxOptionPictures);
    for (std::size_t i = 0; i < shown; ++i) {
        const std::string url = QuestionOdds::GetTargetURL(targets[i]);
        // Recorded even when empty, so that an index in this list matches the loader's place.
        optionPictures_.push_back(url);
        if (loaders[i] && !url.empty()) loaders[i]->LoadImage(url);
    }
    if (shown < kMaxOptionPictures) SetShownOf(_voteShakeIconRight, false);
}

// ---- The vote states -----------------------------------------------------------------

std::string ShakeEntry::VotedIdentifier() const {
    // Only the first answer counts. No answers, a null first one and one without an identifier all
    // give an empty string, which the callers treat as no vote.
    const auto& answers = thisShakeEntry->Answers;
    if (!answers || answers->empty() || !answers->front()) return "";
    return answers->front()->TargetIdentifier.value_or("");
}

// Puts the voted option into the right icon, which LoadOptionPictures otherwise uses for a random
// one. Pictures are looked up for text and competitor questions; another kind, or an identifier
// that matches no option, is logged and leaves the picture as it is, but the icon is still scaled.
void ShakeEntry::ShowVotedPicture() {
    const std::string id = VotedIdentifier();
    const auto& question = thisShakeEntry->Question;
    // A player who never voted has no option to show.
    if (id.empty() || !question) {
        SetShownOf(_voteShakeIconRight, false);
        SetShownOf(yourVoteWasText, false);
        return;
    }
    if (question->TargetsType != TargetType::Text &&
        question->TargetsType != TargetType::Competitor) {
        engine::Log::Error("No Answer type available");
    } else if (auto target = VoteShakeTargets::FindTarget(*question, id)) {
        votedPicture_ = QuestionOdds::GetTargetURL(target);
        if (_voteShakeIconRight && !votedPicture_.empty())
            _voteShakeIconRight->LoadImage(votedPicture_);
    } else {
        engine::Log::Warning("Shake card " + thisShakeEntry->_id.value_or("") +
                             ": the vote names no option.");
    }
    ScaleTo(RectOf(_voteShakeIconRight.Get()), kVotedIconScale, kIconTween);
}

// Enters the voted state, either from the vote popup with its answers or from LoadVoteLayout with
// none. If the ranking is there already, the results state takes over at once and no countdown
// starts.
void ShakeEntry::SetVoteShakeAfterShaking(const Answers& answers) {
    if (!thisShakeEntry) return;
    if (thisShakeEntry->VoteShakeRanking) {
        SetVoteShakeOnCloseDate();
        return;
    }
    ShowAvailability(false);
    SetShownOf(_voteShakeIconLeft, false);
    SetShownOf(_voteShakeIconCenter, false);
    SetShownOf(openCloseButtonRect, false);
    SetShownOf(statusOpenImg, false);
    SetShownOf(statusClosedImg, false);
    SetShownOf(statusOpenTxt, false);
    SetShownOf(statusClosedTxt, false);
    SetShownOf(ShakeEndTimeText, true);
    SetShownOf(yourVoteWasText, true);
    SetShown(votingEndsInHolder, true);
    SetShownOf(_voteShakeIconRight, true);
    StartCountdown();
    // Answers already in the record win over those passed in, so the empty list from
    // LoadVoteLayout cannot wipe a stored vote.
    if (!thisShakeEntry->Answers || thisShakeEntry->Answers->empty())
        thisShakeEntry->Answers = answers;
    // Without an identifier ShowVotedPicture would hide the icon and the label that were switched
    // on above, so it is not called.
    if (VotedIdentifier().empty()) return;
    ShowVotedPicture();
}

// The old routine has to be stopped first: setting the flag again would let a loop that is still
// in its one second wait live on beside the new one. The flag must be true before the start,
// because the loop tests it before its first step.
void ShakeEntry::StartCountdown() {
    StopRoutine(kCountdown);
    doUpdateTimeToFinishLoop = true;
    StartRoutine(kCountdown, UpdateTimeToFinish());
}

// The flag is read again after each wait, so clearing it ends the loop at its next turn. That lets
// a step end the loop it is called from without stopping a routine that is still running.
engine::Routine ShakeEntry::UpdateTimeToFinish() {
    while (doUpdateTimeToFinishLoop) {
        UpdateTimeToFinishStep();
        co_await engine::Wait::Seconds(1);
    }
}

// One tick of the countdown. While time is left it shows the rest; after that it moves to the
// results if the ranking is there, and otherwise shows a waiting text while the loop goes on. A
// missing close date counts as no time left.
void ShakeEntry::UpdateTimeToFinishStep() {
    if (!thisShakeEntry) return;
    const std::int64_t left =
        thisShakeEntry->CloseDate ? thisShakeEntry->CloseDate->Ticks() - UtcNow().Ticks() : 0;
    const std::string endsIn = LanguageManager::GetTranslation("(VoteShake)VotingEndsIn");
    if (left > 0) {
        SetText(ShakeEndTimeText, endsIn + " " + FormatTimeLeft(left));
    } else if (thisShakeEntry->VoteShakeRanking) {
        SetText(ShakeEndTimeText, endsIn + " ...");
        doUpdateTimeToFinishLoop = false;
        SetVoteShakeOnCloseDate();
    } else {
        SetText(ShakeEndTimeText, LanguageManager::GetTranslation("(VoteShake)WaitingResults"));
    }
}

// Enters the results state, reached from the countdown, from SetVoteShakeAfterShaking and from
// OnUpdate. It ends the countdown and sets isVoteShakeAfterCloseDate, which makes
// StartAnimationSequence build the result list when the card opens.
void ShakeEntry::SetVoteShakeOnCloseDate() {
    if (!thisShakeEntry) return;
    doUpdateTimeToFinishLoop = false;
    ShowAvailability(false);
    SetShown(shakeInstructions, false);
    SetShownOf(shakeButton, false);
    // The button's glow and the energy row would lie over the result rows.
    SetShownOf(mainButtonBackgroundController, false);
    if (lightningEnergyText)
        if (engine::Node* row = lightningEnergyText->GetNode().Parent()) row->SetActive(false);
    SetShown(votingEndsInHolder, false);
    SetShownOf(statusOpenImg, false);
    SetShownOf(statusClosedImg, false);
    SetShownOf(statusOpenTxt, false);
    SetShownOf(statusClosedTxt, false);
    SetShownOf(_voteShakeIconLeft, false);
    SetShownOf(_voteShakeIconCenter, false);
    SetShownOf(openCloseButtonRect, true);
    SetShownOf(resultText, true);
    SetShown(totalVotesBG, true);
    SetShownOf(yourVoteWasText, true);
    SetShownOf(_voteShakeIconRight, true);
    // Has to follow the two lines above, because it hides the label and the icon again for a
    // player who did not vote.
    ShowVotedPicture();
    isVoteShakeAfterCloseDate = true;
    SetText(openCloseTxt, LanguageManager::GetTranslation("(VoteShake)SeeResults"));
    const auto& question = thisShakeEntry->Question;
    SetText(shakeNameOpenTxt,
            question ? LanguageManager::GetTranslation(question->InstructionKey()) : "");
    // Null rows are skipped and negative counts taken as zero: rows of 12, -1 and 30 give 42. The
    // sum is wider than the counts, so adding many of them does not overflow an int.
    long long total = 0;
    for (const auto& row : thisShakeEntry->VoteShakeRanking.value_or(
             std::vector<std::shared_ptr<Entities::Entries::VoteShakeRankingItem>>{}))
        if (row) total += std::max(0, row->Count);
    SetText(totalVotesText,
            LanguageManager::GetTranslation("(VoteShake)TotalVotes") + " " + std::to_string(total));
}

// ---- Open and close ------------------------------------------------------------------

void ShakeEntry::SetupVoteShakeResult() {
    // A new opening while the list is still being built starts it over, instead of leaving two
    // builds at work on one controller.
    StopRoutine(kResultList);
    StartRoutine(kResultList, BuildResultList());
}

// Waits until the controller has built the rows and reported their height, and only then grows the
// card, to finalEntryHeight plus that height. Without a controller or a ranking it ends and leaves
// the card's height alone.
engine::Routine ShakeEntry::BuildResultList() {
    VoteShakeResultController* list = voteShakeResultController.Get();
    if (!list || !thisShakeEntry || !thisShakeEntry->VoteShakeRanking) co_return;
    float height = 0;
    // The callback writes into a local of this coroutine, which stays alive in its frame while
    // SetUp is awaited; it must not be called after the routine has ended.
    co_await list->SetUp(*thisShakeEntry->VoteShakeRanking, thisShakeEntry,
                         [&height](float h) { height = h; });
    // The home's input is held before the height tween starts and given back in its completion
    // callback.
    HoldHomeInput(homeScreenCanvas.Get());
    if (voteShakeResultView)
        if (auto* element = voteShakeResultView->GetComponent<ui::LayoutElement>())
            element->minHeight = height;
    engine::Ref<ShakeEntry> self(this);
    CardHeights::TweenHeight(shakeEntryRect.Get(), finalEntryHeight + height, kTween, [self] {
        if (self) self->ReleaseHomeInput();
    });
}

// Opens a closed card and closes an open one. The targets below are chosen by opening, which is
// taken before isOpen changes at the end. The completion callbacks run later and read isOpen
// itself, so after a second tap during the tweens they follow the newer state.
void ShakeEntry::StartAnimationSequence() {
    if (!thisShakeEntry) return;
    const bool opening = !isOpen;
    engine::Ref<ShakeEntry> self(this);
    const double t = kTween;
    ui::Rect* rightIcon = RectOf(_voteShakeIconRight.Get());

    if (opening) {
        OpenCloseEntries.Invoke(thisShakeEntry->_id.value_or(""), false);
        // Comes before Blink, which starts only from the alpha that SetMainButton gives an enabled
        // button.
        SetMainButton(Faces::Game().isOnline());
        if (mainButtonEnabled_) Blink();
        if (isVoteShakeAfterCloseDate) {
            SetupVoteShakeResult();
            if (yourVoteWasText)
                yourVoteWasText->GetNode().SetActive(!yourVoteWasText->GetNode().ActiveSelf());
            SetShownOf(statusOpenTxt, false);
            ScaleTo(rightIcon, kOpenResultIconScale, kIconTween);
        }
    } else if (isVoteShakeAfterCloseDate) {
        ScaleTo(rightIcon, kVotedIconScale, kIconTween);
    }

    if (isFromEvent) {
        if (ui::Rect* r = eventImg01Rect.Get()) {
            ui::Tweens::AnchorX(*r, opening ? finalEventIcon01PosX : iniEventIcon01PosX, t)
                .Replacing();
            ui::Tweens::Size(*r, opening ? finalEventIconSize : iniEventIconSize, t).Replacing();
        }
        if (ui::Rect* r = eventImg02Rect.Get()) {
            ui::Tweens::AnchorX(*r, opening ? finalEventIcon02PosX : iniEventIcon02PosX, t)
                .Replacing();
            ui::Tweens::Size(*r, opening ? finalEventIconSize : iniEventIconSize, t).Replacing();
        }
        if (vsForeTxt)
            ui::Tweens::AnchorX(ui::RectOf(*vsForeTxt), opening ? finalVsTxtX : iniVsTxtX, t)
                .Replacing();
        if (ui::Rect* r = shakeIconEventRect.Get())
            ui::Tweens::AnchorY(*r, opening ? finalEventGroupPos : iniEventGroupPos, t)
                .Replacing()
                .OnComplete([self] {
                    // The text goes only if the card has ended up open; closing shows it again at
                    // once, further down.
                    if (self) SetShown(self->vsBgTxt, !self->isOpen);
                });
        // Alpha 130 on a 0-1 scale saturates: the shadow is opaque at once.
        if (ui::Graphic* shadow = vsTxtShadow.Get())
            ui::Tweens::Color(*shadow, opening ? ui::Color{0, 0, 0, 1} : ui::Color{0, 0, 0, 0}, t)
                .Replacing();
    } else if (ui::Rect* r = shakeIconRect.Get()) {
        ui::Tweens::Anchor(*r, opening ? finalSponsorLogoPos : iniSponsorLogoPos, t).Replacing();
        ui::Tweens::Size(*r, opening ? finalSponsorLogoSize : iniSponsorLogoSize, t).Replacing();
    }

    // The height has three cases. Without a ranking it is tweened here both ways. With one,
    // closing is handled by the next branch, and opening is left to BuildResultList, because the
    // height of the rows is known only after they are built.
    if (!thisShakeEntry->VoteShakeRanking) {
        HoldHomeInput(homeScreenCanvas.Get());
        CardHeights::TweenHeight(shakeEntryRect.Get(), opening ? finalEntryHeight : iniEntryHeight,
                                 t, [self] {
                                     if (self) self->ReleaseHomeInput();
                                 });
    } else if (!opening) {
        HoldHomeInput(homeScreenCanvas.Get());
        CardHeights::TweenHeight(shakeEntryRect.Get(), iniEntryHeight, t, [self] {
            if (self) self->ReleaseHomeInput();
        });
        SetShownOf(yourVoteWasText, true);
    }

    if (ui::Rect* r = shakeRibbonRect.Get()) {
        CardHeights::TweenHeight(r, opening ? finalShakeRibbonHeight : iniShakeRibbonHeight, t);
        ui::Tweens::AnchorY(*r, opening ? finalShakeRibbonYPos : iniShakeRibbonYPos, t).Replacing();
    }
    if (ui::Rect* r = openCloseBackSliceRect.Get())
        ui::Tweens::Size(*r, opening ? finalOpenCloseButtonSize : iniOpenCloseButtonSize, t)
            .Replacing();
    if (ui::Rect* r = openCloseImg.Get())
        ui::Tweens::Size(*r, opening ? finalOpenCloseImageSize : iniOpenCloseImageSize, t)
            .Replacing();
    if (ui::Rect* r = openCloseButtonRect.Get())
        CardHeights::TweenHeight(r, opening ? finalOpenCloseBtnHeight : iniOpenCloseBtnHeight, t);

    // Target alphas: in for what belongs to the open card, out for what belongs to the closed one.
    const float in = opening ? 1.f : 0.f, out = opening ? 0.f : 1.f;
    Fade(lowerFadeImg.Get(), opening ? 0.5f : 0.f, t);
    Fade(openedContentGrp.Get(), in, t);
    // Only the open card's content takes taps; shut, it would catch the card's own.
    if (ui::Group* g = openedContentGrp.Get()) g->SetTakesInput(opening);
    Fade(openCloseTxt.Get(), out, t);
    Fade(shakeNameOpenTxt.Get(), in, t);
    if (ui::Graphic* g = backgroundImg.Get())
        ui::Tweens::Color(*g, ui::Color{1, 1, 1, opening ? 0.1f : 0.f}, t).Replacing();
    // The results state keeps the status text and image hidden, so their fades are left out.
    if (!isVoteShakeAfterCloseDate) {
        if (ui::Text* g = statusOpenTxt.Get())
            ui::Tweens::Color(*g, ui::Color{1, 1, 1, in}, t).Replacing();
        Fade(statusOpenImg.Get(), in, t);
    }
    // The parts that only one state shows go once their fade has ended.
    auto endShown = [self](auto member, bool whenOpen) {
        // Makes the completion callback for one member: the part stays active only if the state at
        // that moment is the one it belongs to. A fade alone would leave a transparent node
        // active.
        return [self, member, whenOpen] {
            if (!self) return;
            auto& ref = (*self).*member;
            if (ref) ref->GetNode().SetActive(self->isOpen == whenOpen);
        };
    };
    if (ui::Graphic* g = arrowImg.Get())
        ui::Tweens::Fade(*g, in, t).Replacing().OnComplete(endShown(&ShakeEntry::arrowImg, true));
    if (ui::Text* g = shakeNameCloseTxt.Get())
        ui::Tweens::Fade(*g, out, t)
            .Replacing()
            .OnComplete(endShown(&ShakeEntry::shakeNameCloseTxt, false));
    if (ui::Group* g = statusGrp.Get())
        ui::Tweens::Fade(*g, out, t)
            .Replacing()
            .OnComplete(endShown(&ShakeEntry::statusGrp, false));
    // The sequence is only a delay of t. The background nodes are then set by the state at that
    // moment, so a closing card keeps them until its fade is over.
    if (backgroundImg || mainEntryBackgroundSliceObj)
        ui::Tween::Make(std::make_shared<ui::Sequence>())
            .Target(GetNode())
            .AppendInterval(t)
            .AppendCallback([self] {
                if (!self) return;
                if (self->backgroundImg) self->backgroundImg->GetNode().SetActive(self->isOpen);
                SetShown(self->mainEntryBackgroundSliceObj,
                         self->isOpen && !self->isVoteShakeAfterCloseDate);
            });

    // Parts that are about to fade in have to be active at the start, or their fade would not be
    // seen. The parts that fade out are switched off later by the callbacks above.
    if (!opening) {
        SetShownOf(shakeNameCloseTxt, true);
        SetShownOf(statusGrp, true);
        SetShownOf(openCloseTxt, true);
        SetShown(vsBgTxt, true);
    } else {
        // The results list takes the panel's place.
        SetShown(mainEntryBackgroundSliceObj, !isVoteShakeAfterCloseDate);
        SetShownOf(backgroundImg, true);
        SetShownOf(shakeNameOpenTxt, true);
        if (!isVoteShakeAfterCloseDate) SetShownOf(statusOpenTxt, true);
        SetShownOf(arrowImg, true);
        // The background picture is asked for when the card opens, not at init, and not again once
        // it is loaded.
        if (backgroundImgLoader && !backgroundImgLoader->IsLoaded() &&
            thisShakeEntry->ImageBackground)
            backgroundImgLoader->LoadImage(*thisShakeEntry->ImageBackground);
    }
    isOpen = !isOpen;
}

// Subtracts the open height even while the card is closed, and ignores its argument. Without an
// entry rect the card's own node is measured.
float ShakeEntry::GetBottomPosition(bool) {
    engine::Node& node = shakeEntryRect ? shakeEntryRect->GetNode() : GetNode();
    return ui::RectOf(node).WorldPosition().y - finalEntryHeight;
}

// ---- Availability and the main button --------------------------------------------------

void ShakeEntry::SetMainButton(bool enabled) {
    // Remembered for StartAnimationSequence, which blinks only an enabled button.
    mainButtonEnabled_ = enabled;
    if (shakeButton) shakeButton->interactable = enabled;
    if (ui::Graphic* g = mainButtonForegroundController.Get()) {
        // A blink still running has to be killed first, or it would write its own alpha over the
        // value set here. The name must match the property that Blink gives its sequences.
        ui::Tween::Kill(*g, "alpha");
        g->color.a = enabled ? 0.75f : 0.25f;
    }
    if (ui::Graphic* g = mainButtonBackgroundController.Get()) {
        ui::Tween::Kill(*g, "alpha");
        g->color.a = enabled ? 1.f : 0.5f;
    }
}

void ShakeEntry::Blink() {
    ui::Graphic* fore = mainButtonForegroundController.Get();
    // 0.75 is what SetMainButton gives an enabled foreground, and a float holds it exactly, so the
    // comparison is reliable. Another value means a disabled button or a blink under way, and no
    // new one starts.
    if (!fore || fore->color.a != 0.75f) return;
    auto blink = [](ui::Graphic& g, std::initializer_list<float> steps) {
        auto sequence = ui::Tween::Make(std::make_shared<ui::Sequence>());
        sequence.Target(g).Property("alpha");
        bool first = true;
        for (float alpha : steps) {
            sequence.Append(ui::Tweens::Fade(g, alpha, first ? 0.3 : 0.5));
            first = false;
        }
    };
    // The first step takes 0.3 s and the others 0.5 s, so these six last 0.3 + 5 × 0.5 = 2.8 s.
    // The last values, 0.75 here and 1 for the background, are the resting alphas of an enabled
    // button in SetMainButton.
    blink(*fore, {1, 0.1f, 1, 0.1f, 1, 0.75f});
    if (ui::Graphic* back = mainButtonBackgroundController.Get())
        blink(*back, {1, 0.1f, 1, 0.1f, 1});
}

// The word has two values but the colour has three: an unavailable shake takes the completed
// colour while online and the offline colour otherwise.
void ShakeEntry::ShowAvailability(bool available) {
    const std::string term = LanguageManager::GetTranslation(available ? "Active" : "Inactive");
    SetText(statusOpenTxt, term);
    SetText(statusClosedTxt, term);
    const ui::Color color = available                  ? shakeAvailableColor
                            : Faces::Game().isOnline() ? shakeCompletedColor
                                                       : offlineColor;
    for (const auto& image : {statusOpenImg, statusClosedImg})
        if (image) image->color = color;
}

// Sets the button and the status display together, so that the two agree.
void ShakeEntry::SetEntryStatus(bool status) {
    SetMainButton(status);
    ShowAvailability(status);
}

// ---- The main button and the shake -----------------------------------------------------

void ShakeEntry::OnSubmit() {
    FeedEntry::OnSubmit();
    if (!CanSubmit || !thisShakeEntry) return;
    const Kind kind = KindOf(thisShakeEntry->ShakeType);
    if (!kind.supported) {
        engine::Log::Warning(kUnsupported);
        return;
    }
    // The shake's screen may end after the card has gone; its finish callbacks then find the
    // reference empty and do nothing.
    engine::Ref<ShakeEntry> self(this);
    // A vote needs parameters of its own, because its popup hands back the chosen answers; the
    // other shakes report only that they are done.
    if (thisShakeEntry->ShakeType == ShakeType::Question) {
        auto parameters = std::make_shared<ShakePopup::VoteShakeParameters>();
        parameters->entry = thisShakeEntry;
        parameters->onVoteShakeFinish = [self](Answers answers) {
            // The info lives only for this call, so OnShakeShaken has to copy what it wants to
            // keep.
            ShakeShakenExtraInfo info{std::move(answers)};
            if (self) self->OnShakeShaken(&info);
        };
        RouterManager::GoToRoute(kind.route, parameters);
    } else {
        auto parameters = std::make_shared<ShakeParameters>();
        parameters->entry = thisShakeEntry;
        parameters->onFinish = [self] {
            if (self) self->OnShakeShaken(nullptr);
        };
        RouterManager::GoToRoute(kind.route, parameters);
    }
    // The dashboard is asked for once the shake is done (OnShakeShaken), not
    // here too: each ask is a long poll the back end holds open.
    OnClick();
}

// Settles the card by type when the shake is done: a time shake stays and shows its time, a vote
// enters the voted state, and the others are disallowed in the blacklist and hidden. Only a vote
// passes extraInfo. Without a current feed there is no blacklist, and that step is skipped.
void ShakeEntry::OnShakeShaken(const ShakeShakenExtraInfo* extraInfo) {
    if (!thisShakeEntry) return;
    BlackList* blacklist = nullptr;
    if (auto* feed = HomeFeedCalls::Current()) blacklist = feed->Blacklist();
    switch (thisShakeEntry->ShakeType) {
        case ShakeType::Time: {
            Faces::Game().UpdateDashboard();
            if (blacklist) blacklist->Allow(*thisShakeEntry);
            SetShown(openCloseTab, false);
            SetShown(yourTimeTxt, true);
            engine::Node* clock = nullptr;
            if (engine::Scene* scene = GetNode().GetScene())
                clock = FindByName(scene->Root(), "Cronometer");
            if (clock) {
                cronometer = engine::Ref(*clock);
                // The time is put together from the clock's own texts: children 0, 2 and 4 holding
                // 1, 23 and 456 give "1m 23s 456ms". The clock node must therefore still be in the
                // scene at this point.
                SetText(CronometerTxt, ChildText(*clock, 0) + "m " + ChildText(*clock, 2) + "s " +
                                           ChildText(*clock, 4) + "ms");
            } else {
                engine::Log::Warning("No time shake clock to read the time from.");
            }
            break;
        }
        case ShakeType::Question:
            // The vote is in the next dashboard: one ask for it.
            Faces::Game().UpdateDashboard();
            SetVoteShakeAfterShaking(extraInfo ? extraInfo->voteShakeAnswer : Answers{});
            break;
        case ShakeType::Sponsored:
        case ShakeType::Event:
        case ShakeType::Lightning:
            Faces::Game().UpdateDashboard();
            if (blacklist) blacklist->Disallow(*thisShakeEntry);
            GetNode().SetActive(false);
            break;
        default:
            // Leaves before the post below, so an unknown type gets no energy and no change of its
            // button.
            return;
    }
    engine::Ref<ShakeEntry> self(this);
    // FinishShake runs from the dispatcher, and the card may be destroyed before its turn comes,
    // which the reference catches.
    GetRuntime().Dispatch().Post([self] {
        if (self) self->FinishShake();
    });
}

// Relies on OnShakeShaken having checked thisShakeEntry. A vote only has its button disabled here;
// the other types also queue the energy animation.
void ShakeEntry::FinishShake() {
    SetMainButton(false);
    const ShakeType type = thisShakeEntry->ShakeType;
    if (type == ShakeType::Question) return;
    Faces::Ticker().HideEnergyBalloon();
    Faces::Ticker().QueueEnergyAnimation(EnergyReward);
    // A lightning shake also sets the energy bar from the held dashboard; without a dashboard or a
    // player the bar is left alone.
    if (type == ShakeType::Lightning) {
        auto dashboard = Faces::Game().HeldDashboard();
        if (dashboard && dashboard->Player)
            Faces::Ticker().ResetPlayerEnergyBar(static_cast<int>(dashboard->Player->Energy));
    }
}

// ---- Newer copies and the envelope -----------------------------------------------------

void ShakeEntry::OnUpdate(EntryPtr entry) {
    FeedEntry::OnUpdate(entry);
    if (!thisShakeEntry) return;
    auto updated = std::dynamic_pointer_cast<Record>(entry);
    if (!updated) {
        Faces::Game().LowerUpdateHomeTicker();
        return;
    }
    // A copy with another date hands over only that date; the other fields are compared when a
    // copy with the same date arrives.
    if (updated->Date != thisShakeEntry->Date) {
        thisShakeEntry->Date = updated->Date;
        Faces::Game().LowerUpdateHomeTicker();
        return;
    }
    if (updated->ImageSponsoredUrl != thisShakeEntry->ImageSponsoredUrl)
        UpdateSponsorImage(updated->ImageSponsoredUrl.value_or(""));
    if (updated->LightningEnergy != thisShakeEntry->LightningEnergy && lightningEnergyText)
        lightningEnergyText->SetText(std::to_string(updated->LightningEnergy));
    // Only the first ranking is taken over. Once the record has one, later copies neither replace
    // it nor enter the results state again.
    if (!thisShakeEntry->VoteShakeRanking && updated->VoteShakeRanking) {
        thisShakeEntry->VoteShakeRanking = updated->VoteShakeRanking;
        SetVoteShakeOnCloseDate();
    }
}

// The url is stored so that the next copy with the same one does not load the picture again. An
// empty url is stored too, but the picture already shown stays.
void ShakeEntry::UpdateSponsorImage(const std::string& url) {
    thisShakeEntry->ImageSponsoredUrl = url;
    if (shakeImg1Loader && !url.empty()) shakeImg1Loader->LoadImage(url);
}

// Hands the envelope embedded in the record to the envelope route; without one it logs an error
// and stays on the current screen.
void ShakeEntry::ReceiveEnvelope() {
    if (!thisShakeEntry || !thisShakeEntry->EmbeddedEnvelope) {
        engine::Log::Error("No envelope on entry");
        return;
    }
    auto parameters = std::make_shared<EnvelopeParameters>();
    parameters->envelopeEntry = thisShakeEntry->EmbeddedEnvelope;
    RouterManager::GoToRoute(Routes::Envelope, parameters);
}

}  // namespace Vornak
