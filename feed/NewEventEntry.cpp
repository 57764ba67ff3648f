/*
 * Builds and runs the feed card of one event: OnInit makes the main pick, option and crowd-share
 * modules from the event's goals and adds up the height the open card needs. The modules report
 * picks through callbacks that end in MainButtonCheck, which decides whether the main button can
 * be pressed. DoEntryTweens toggles the card between its closed and open heights, and OnUpdate
 * merges newer copies of the event. Once the event's date is reached, SetInProgressMode turns the
 * card from guessing to reporting the result, and it does not turn back. The answer lists are
 * indexed by goal position throughout.
 */
#include "feed/NewEventEntry.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>
#include <utility>

#include "backend/json/Json.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Wait.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/Tweens.h"
#include "feed/HomeScreenManager.h"
#include "feed/RecordCopy.h"
#include "prediction/CardHeights.h"
#include "prediction/ModuleConventions.h"
#include "prediction/ReplyBox.h"
#include "shell/core/Faces.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Abstraction::Answer;
using Entities::Abstraction::Goal;
using Entities::Answers::OptionAnswer;
using Entities::Answers::PlayerAnswers;
using Entities::Answers::SimpleWinnerAnswer;
using Entities::Entries::EventEntry;
using Entities::Enums::GoalType;

namespace {

// Each part adds its height to finalEntryHeight when it is made. A winner event with one option
// goal and some crowd shares adds 430 + 40 + 220 + 320 + 150 + 100 = 1260. An event already in
// progress when built gets no 220, gives the 320 back and adds 195, which makes 915.
constexpr float kMainModuleHeight = 430, kMainModuleGap = 40, kOddsHeight = 220,
                kOptionsHeight = 320, kMainButtonHeight = 150, kBottomHeight = 100,
                kInProgressHeight = 195, kRewardsHeight = 120;
constexpr double kLookSeconds = 0.2, kGroupFadeSeconds = 0.3, kHideOtherModulesSeconds = 0.5;
constexpr float kDimmedAlpha = 0.3f;
// The tab text is shifted and narrow while the energy cost sits beside it, and centred at 0 and
// wide once the energy is hidden, as in the offline and in-progress looks.
constexpr float kTabTextX = -40, kTabTextWideX = 0;
constexpr ui::Vec2 kTabTextSize{157.2f, 60}, kTabTextWideSize{240, 60};
constexpr float kTabPaddingWithEnergy = 25;
constexpr ui::Color kWhite{1, 1, 1, 1};
constexpr ui::Color kGrey{0.5f, 0.5f, 0.5f, 1};
// The visible band's margins, canvas units (see OnFrame).
constexpr float kVisibleBottomMargin = 5, kVisibleTopMargin = 140;

std::string Capitals(const std::string& term) {
    return ui::TextFormat::ToUpperInvariant(LanguageManager::GetTranslation(term));
}

// Hides every node of that name in the subtree.
void HideNamed(engine::Node& node, std::string_view name) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        engine::Node& child = node.Child(i);
        if (child.Name() == name) child.SetActive(false);
        HideNamed(child, name);
    }
}

// Null rows and a missing list count as zero. A total of zero means there are no shares to show,
// so OnInit makes no section and OnUpdate leaves the shown ones alone.
long long GetTotalOdds(const EventEntry& e) {
    long long total = 0;
    if (e.OddsV2)
        for (const auto& row : *e.OddsV2)
            if (row) total += row->Count;
    return total;
}

bool HasPlayersAnswers(const EventEntry& e) {
    return e.PlayersAnswers && !e.PlayersAnswers->empty();
}

bool HasResultAnswers(const EventEntry& e) {
    return e.PlayersResultAnswers && !e.PlayersResultAnswers->empty();
}

// PlayersAnswers[0] when it holds answers.
const PlayerAnswers* EarlierGuess(const EventEntry& e) {
    if (!HasPlayersAnswers(e)) return nullptr;
    const auto& first = (*e.PlayersAnswers)[0];
    if (!first || !first->Answers || first->Answers->empty()) return nullptr;
    return first.get();
}

void SetAlpha(ui::Graphic* g, float alpha, double seconds) {
    if (g) ui::Tweens::Fade(*g, alpha, seconds).Replacing();
}

// Sets the colour at once. A colour tween still running would write over it on its next step, so
// that tween is killed first.
void SetColor(ui::Graphic* g, ui::Color c) {
    if (!g) return;
    ui::Tween::Kill(*g, "color");
    g->color = c;
}

void TweenColor(ui::Graphic* g, ui::Color c, double seconds) {
    if (g) ui::Tweens::Color(*g, c, seconds).Replacing();
}

void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

template <class T>
void SetShown(const engine::Ref<T>& view, bool shown) {
    if (T* v = view.Get()) v->GetNode().SetActive(shown);
}

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    SetShown(node.Get(), shown);
}

// Runs `work` after `seconds` of game time, unless `owner` has gone by then.
void After(engine::Object& owner, double seconds, std::function<void()> work) {
    // The float from 0 to 1 drives nothing; the tween serves as a timer. Several can be pending on
    // one card at once, for example after a quick open and close, so callers check the card's
    // state again when the work runs.
    ui::Tween::Float(0, 1, seconds, [](float) {}).Target(owner).OnComplete(std::move(work));
}

}  // namespace

// ---- Time ----------------------------------------------------------------------

bool NewEventEntry::HasStarted(const Json::DateTime& date, const Json::DateTime& now) {
    // The exact tick of the date already counts as started. Both sides are converted to universal
    // time first, so a local date and a UTC clock compare correctly.
    return now.ToUniversalTime().Ticks() >= date.ToUniversalTime().Ticks();
}

// Reads the runtime's clock, not the system's, so the card follows whatever time the runtime
// reports. Anything finer than a millisecond is dropped.
Json::DateTime NewEventEntry::UtcNow() const {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        GetRuntime().UtcNow().time_since_epoch());
    return Json::DateTime::FromUnixMilliseconds(ms.count(), Json::DateTimeKind::Utc);
}

// Order matters here: a card already in progress is left alone, and one whose date has passed goes
// in progress before any guess or edit colours are applied. Being offline comes last because its
// look goes over the other two.
void NewEventEntry::CheckAndChangeEventState(int /*playerEnergy*/, bool isOnline) {
    if (isInProgress) return;
    if (IsEventFinished()) {
        SetInProgressMode();
        return;
    }
    if (hasOldAnswer) {
        TweenColor(guessSliceImage.Get(), kWhite, kLookSeconds);
        TweenColor(openTabText.Get(), Ribbon(), kLookSeconds);
        TweenColor(energyCostText.Get(), Ribbon(), kLookSeconds);
        TweenColor(energyIcon.Get(), Ribbon(), kLookSeconds);
    } else {
        TweenColor(guessSliceImage.Get(), Ribbon(), kLookSeconds);
        TweenColor(openTabText.Get(), Font(), kLookSeconds);
        TweenColor(energyCostText.Get(), Font(), kLookSeconds);
        TweenColor(energyIcon.Get(), Font(), kLookSeconds);
    }
    // Closing the card tweens the tab back to this colour, so it has to follow the look just
    // chosen.
    iniGuessSliceColor = hasOldAnswer ? kWhite : Ribbon();
    if (!isOnline) SetOfflineMode();
}

void NewEventEntry::ChangeEventTime() {
    ChangeMainEntryTime.Invoke(thisEventEntry);
    if (!isInProgress && IsEventFinished()) SetInProgressMode();
}

// A null row counts as zero, so null against a row with Count 0 is no difference.
bool NewEventEntry::AreOddsDifferent(
    const std::vector<std::shared_ptr<Entities::OddsV2>>& currentOdds,
    const std::vector<std::shared_ptr<Entities::OddsV2>>& updatedOdds) {
    for (std::size_t i = 0; i < currentOdds.size(); ++i) {
        // A shorter new list differs where it has nothing.
        if (i >= updatedOdds.size()) return true;
        const int was = currentOdds[i] ? currentOdds[i]->Count : 0;
        const int now = updatedOdds[i] ? updatedOdds[i]->Count : 0;
        if (was != now) return true;
    }
    return false;
}

// Groups digits in threes with dots, counting from the right: for 1234567 the remaining length is
// divisible by 3 at positions 1 and 4, which gives 1.234.567. The sign is taken off first so that
// it never takes part in the grouping, and -1500 becomes -1.500.
std::string NewEventEntry::GetFormattedNumber(long long points) {
    std::string digits = std::to_string(points < 0 ? -points : points);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return points < 0 ? "-" + out : out;
}

void NewEventEntry::CreateRewardsSection() {
    if (!rewardsSectionPrefab || !otherModulesContent) {
        engine::Log::Warning("Event card " + thisEventID + ": no rewards section to make.");
        return;
    }
    engine::Node& section = engine::Instantiate(rewardsSectionPrefab, *otherModulesContent);
    section.SetSiblingIndex(0);
    if (auto* rewards = section.GetComponent<RewardsModule>(); rewards && rewards->maxTicketsText)
        rewards->maxTicketsText->SetText(
            GetFormattedNumber(thisEventEntry ? thisEventEntry->MaxCouponReward : 0));
    localRewardsSection = engine::Ref(section);
    // SetInProgressMode takes the same amount off when it destroys the section, so the two must
    // stay paired.
    finalEntryHeight += kRewardsHeight;
}

bool NewEventEntry::IsEventFinished() const {
    return thisEventEntry && HasStarted(thisEventEntry->Date, UtcNow());
}

// ---- Life ------------------------------------------------------------------------

void NewEventEntry::OnCreated() {
    FeedEntry::OnCreated();
    replyBox_ = std::make_shared<ReplyBox>(GetRuntime().Dispatch());
}

void NewEventEntry::OnDestroyed() {
    // The box is closed before the base class tears the card down, so a reply that is still on its
    // way is not handed to a card that is going.
    if (replyBox_) replyBox_->Close();
    if (guessInFlight_) {
        // Its reply will find no card: the overlay must not stay up for it.
        engine::Log::Warning("The card of " + thisEventID +
                             " went before its guess's reply; the reply is dropped.");
        if (auto* status = AppStatusManager::Instance()) status->HideStatus(AppStatusType::Loading);
        guessInFlight_ = false;
    }
    FeedEntry::OnDestroyed();
}

// Remembers each text for the life of this card, so a condition met on every opening or update is
// logged once. The comparison is on the whole message: a text with a changing number in it would
// be logged again for each number.
void NewEventEntry::LogOnce(const std::string& message) {
    if (std::find(logged_.begin(), logged_.end(), message) != logged_.end()) return;
    logged_.push_back(message);
    engine::Log::Error("Event card " + thisEventID + ": " + message);
}

void NewEventEntry::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("thisEntryTransform", thisEntryTransform);
    check.Require("mainModuleContent", mainModuleContent);
    check.Require("otherModulesContent", otherModulesContent);
}

// ---- Building --------------------------------------------------------------------

void NewEventEntry::OnInit(EntryPtr entry) {
    // The order of the steps below matters. Whether the event has started and the earlier guess
    // must be known before the modules are made, because they read both; the looks come after the
    // modules, and the in-progress change comes last because it takes apart some of what was
    // built.
    FeedEntry::OnInit(entry);
    isSimpleWinnerDraw = false;
    thisEventEntry = std::dynamic_pointer_cast<EventEntry>(entry);
    if (!thisEventEntry) {
        engine::Log::Error("The event card was given an entry that is not an event.");
        return;
    }
    const EventEntry& e = *thisEventEntry;
    thisEventID = e._id.value_or("");
    // Set directly, without SetInProgressMode, so that CreateOddsSection leaves its height out.
    // The full change is made at the end, when the modules exist.
    isInProgress = IsEventFinished();
    if (const PlayerAnswers* guess = EarlierGuess(e)) {
        hasOldAnswer = true;
        // Copies: the modules compare picks with these and must never write
        // into the dashboard's own records.
        oldEntryAnswers.clear();
        for (const auto& answer : *guess->Answers) oldEntryAnswers.push_back(DeepCopy(answer));
    }
    SetShown(hotSection, e.IsHot);
    if (e.IsHot) initialEntryHeight = ModuleConventions::kHotClosedHeight;
    CardHeights::SetHeight(thisEntryTransform.Get(), initialEntryHeight);

    const std::size_t goals = e.Goals ? e.Goals->size() : 0;
    // One slot per goal, in the goals' order. A slot stays null when its goal has no module on the
    // card, so readers must check each slot.
    thisEntryAnswers.assign(goals, nullptr);
    if (goals == 0) LogOnce("the event has no goals; there is nothing to guess.");
    for (std::size_t i = 0; i < goals; ++i) {
        const auto& goal = (*e.Goals)[i];
        if (!goal || !goal->IsMain) continue;
        if (hasMainGoal_) {
            LogOnce("the event has more than one main goal; only the first is shown.");
            continue;
        }
        hasMainGoal_ = true;
        mainGoalIndex_ = i;
        CreateMainModule(goal, i);
    }
    if (goals > 0 && !hasMainGoal_) LogOnce("the event has no main goal.");
    finalEntryHeight += kMainModuleGap;
    if (GetTotalOdds(e) > 0) CreateOddsSection();
    // More than one goal means there are goals beside the main one. The pickers are made even for
    // an event already in progress, because they collect the earlier option answers that
    // SetInProgressMode passes on before the card is finished.
    if (goals > 1) CreateOptionsModule();

    if (hasOldAnswer)
        SetEditModeNew(thisEventEntry);
    else
        SetNonEditMode();
    // Comes after the look is chosen, since both looks touch the main button too. The button
    // starts grey and stays so until a pick, or the earlier guess below, enables it.
    SetMainButtonToGray();
    if (mainButton) mainButton->interactable = false;

    finalEntryHeight += kMainButtonHeight;
    SetShown(otherModulesContent, false);
    backgroundImageURL = e.LocationImageUrl.value_or("");
    // The button's one action depends on the state: reporting the result when in progress, sending
    // a guess otherwise. The old actions are removed so that one press never runs two. The lambdas
    // hold a Ref and test it, because the event can fire after the card has gone.
    MainButtonAction.RemoveAll();
    auto self = engine::Ref(this);
    if (isInProgress)
        MainButtonAction.Add([self] {
            if (self) self->OpenResultInputPopup();
        });
    else
        MainButtonAction.Add([self] {
            if (self) self->MakeGuess();
        });
    finalEntryHeight += kBottomHeight;
    originalFinalEntryHeight = finalEntryHeight;
    if (hasOldAnswer) {
        // An earlier guess already has its main pick, so the check is run as if one had just been
        // made: the button becomes active when the player is online.
        MainButtonCheck(true);
        SetShown(EnergyIconEntry, false);
        SetShown(energyCostMainButtonText, false);
        SetShown(energyIconButton, false);
    }
    if (isInProgress) {
        SetInProgressMode();
        SetMainButtonVisual();
        return;
    }
    // The timer is only needed while the event is still to come; the in-progress path above has
    // already returned.
    if (IsLive()) StartRoutine("DateCheck", DateCheck());
    SetMainButtonVisual();
}

// Makes the view of the main goal and wires it to the card. Every early return leaves the module's
// height out of finalEntryHeight, so a goal that cannot be shown takes no room. A podium goal
// takes its own path, with an answer record made here instead of by the module.
void NewEventEntry::CreateMainModule(const std::shared_ptr<Goal>& goal, std::size_t index) {
    const EventEntry& e = *thisEventEntry;
    if (goal->GoalType == GoalType::Podium) {
        isPodium_ = true;
        thisEntryAnswers[index] = std::make_shared<Entities::Answers::PodiumAnswer>();
        thisEntryAnswers[index]->_id = goal->_id;
        // A podium is guessed on its own screen, not from the card.
        SetShown(mainButtonParent, false);
        CheckMainModuleImageLoader.RemoveAll();
        CreatePodiumModule(index);
        return;
    }
    const bool winner = goal->GoalType == GoalType::SimpleWinner;
    if (!winner && goal->GoalType != GoalType::IntegerWinner) {
        LogOnce("its main goal is of a kind the card cannot show.");
        return;
    }
    const engine::Template& prefab = winner ? simpleWinnerModulePrefab : integerWinnerModulePrefab;
    if (!prefab) {
        LogOnce(std::string("no template for the ") + (winner ? "winner" : "score") +
                " module; the main goal is not shown.");
        return;
    }
    const std::size_t competitors = e.Competitors ? e.Competitors->size() : 0;
    // Both pick modules set two sides against each other, so with fewer than two competitors
    // nothing is made.
    if (competitors < 2) {
        LogOnce("the event has " + std::to_string(competitors) +
                " competitors; its main goal cannot be guessed.");
        return;
    }
    engine::Node& node = engine::Instantiate(prefab, *mainModuleContent);
    node.MoveToStart();
    auto* module = node.FindInSubtree<MainPickModule>(true);
    // The search passes true, and a template without the module is destroyed at once so that no
    // empty node stays in the card.
    if (!module) {
        LogOnce("the main module's template made no module.");
        node.Destroy();
        return;
    }
    mainModule_ = engine::Ref(module);
    auto self = engine::Ref(this);
    auto* simple = dynamic_cast<SimpleWinner*>(module);
    if (simple) {
        thisSimpleWinnerScript = engine::Ref(simple);
        auto* g = dynamic_cast<Entities::Goals::SimpleWinnerGoal*>(goal.get());
        simple->hasDraw = g && g->HasDraw;
        // The module reports a draw through this callback. The card keeps the flag because it dims
        // the option pickers, which make no sense for a draw.
        simple->SetIsDrawValue = [self](bool isDraw) {
            if (self) self->SetIsDrawValue(isDraw);
        };
    }
    if (auto* score = dynamic_cast<IntegerWinner*>(module))
        thisIntegerWinnerScript = engine::Ref(score);
    // Given before SetupModuleNew, so the earlier pick is there when the module builds its view. A
    // guess with fewer answers than the event has goals is allowed; the missing ones are skipped.
    if (hasOldAnswer && index < oldEntryAnswers.size() && oldEntryAnswers[index])
        module->SetOldAnswerRecord(oldEntryAnswers[index]);
    module->SetupModuleNew(thisEventEntry);
    // Taken after the setup and then labelled with the goal's _id, which ties the answer to its
    // goal.
    thisEntryAnswers[index] = module->GrabAnswerRecord();
    if (thisEntryAnswers[index]) thisEntryAnswers[index]->_id = goal->_id;
    module->CheckMainButton = [self](bool isMainGoal) {
        if (self) self->MainButtonCheck(isMainGoal);
    };
    module->DisableMainButton = [self] {
        if (self) self->DisableMainButton();
    };
    engine::Ref<MainPickModule> kept(module);
    // From here on the card drives the module only through these events and need not know whether
    // it is a winner or a score. Each is emptied before its handler is added, so a second setup
    // does not leave two handlers, which would toggle the module twice.
    ResizeMainModule.RemoveAll();
    ResizeMainModule.Add([kept](float t) {
        if (kept) kept->DoTweens(t);
    });
    SetMainModuleInProgress.RemoveAll();
    SetMainModuleInProgress.Add([kept](auto a, auto b, auto c, auto d) {
        if (kept) kept->SetInProgress(a, b, c, d);
    });
    CheckMainModuleImageLoader.RemoveAll();
    CheckMainModuleImageLoader.Add([kept] {
        if (kept) kept->CheckImageLoaders();
    });
    ChangeMainEntryTime.RemoveAll();
    ChangeMainEntryTime.Add([kept](EventPtr eve) {
        if (kept) kept->ChangeMainEntryTime(std::move(eve));
    });
    if (simple && HasPlayersAnswers(e)) {
        auto old = std::dynamic_pointer_cast<SimpleWinnerAnswer>(
            index < oldEntryAnswers.size() ? oldEntryAnswers[index] : nullptr);
        // An earlier guess of a draw must dim the options from the start, before the player
        // touches anything.
        isSimpleWinnerDraw = old && old->WinnerId == Entities::Answers::DrawWinnerId;
    }
    finalEntryHeight += kMainModuleHeight;
}

// Unlike the other main modules, the podium gets no pick callbacks: it is set up with the event,
// resized through Execute and told whether the event is hot. Its height is the same as that of a
// winner or score module.
void NewEventEntry::CreatePodiumModule(std::size_t /*index*/) {
    if (!podiumEntryPrefab) {
        LogOnce("no template for the podium module; the podium is not shown.");
        return;
    }
    engine::Node& node = engine::Instantiate(podiumEntryPrefab, *mainModuleContent);
    node.MoveToStart();
    auto* podium = node.FindInSubtree<PodiumModuleController>(true);
    if (!podium) {
        LogOnce("the podium module's template made no podium module.");
        node.Destroy();
        return;
    }
    podiumModuleController = engine::Ref(podium);
    podium->CloseOpenedEntries = [] {
        if (auto* home = HomeScreenManager::Instance()) home->CloseOpenedEntriesFromPageChange();
    };
    podium->Init(thisEventEntry);
    engine::Ref<PodiumModuleController> kept(podium);
    ResizeMainModule.RemoveAll();
    ResizeMainModule.Add([kept](float t) {
        if (kept) kept->Execute(t);
    });
    if (thisEventEntry->IsHot)
        podium->SetHotMode();
    else
        podium->SetNormalMode();
    finalEntryHeight += kMainModuleHeight;
}

template <class T>
std::shared_ptr<T> NewEventEntry::OldAnswerAt(std::size_t index) const {
    if (!hasOldAnswer || index >= oldEntryAnswers.size()) return nullptr;
    return std::dynamic_pointer_cast<T>(oldEntryAnswers[index]);
}

// Made after the crowd shares and then moved to the start, so the pickers come before them. The
// goals are walked by index because the answers must land at the goal's own position, while the
// module counts its slots separately.
void NewEventEntry::CreateOptionsModule() {
    if (!optionsModulePrefab) {
        LogOnce("no template for the option pickers; the options are not shown.");
        return;
    }
    engine::Node& node = engine::Instantiate(optionsModulePrefab, *otherModulesContent);
    node.MoveToStart();
    auto* options = node.FindInSubtree<OptionsModule>(true);
    if (!options) {
        LogOnce("the option pickers' template made no pickers.");
        node.Destroy();
        return;
    }
    auto self = engine::Ref(this);
    options->CheckMainButton = [self](bool isMainGoal) {
        if (self) self->MainButtonCheck(isMainGoal);
    };
    options->DisableMainButton = [self] {
        if (self) self->DisableMainButton();
    };
    optionsScript = engine::Ref(options);
    localOptionsModule = engine::Ref(node);
    const auto& goals = *thisEventEntry->Goals;
    for (std::size_t i = 0; i < goals.size(); ++i) {
        const auto& goal = goals[i];
        if (!goal || goal->IsMain || goal->GoalType != GoalType::Option) continue;
        auto optionGoal = std::dynamic_pointer_cast<Entities::Goals::OptionGoal>(goal);
        if (!optionGoal) continue;
        if (options->iterator >= OptionsModule::kSlots ||
            !options->SetupOptionsNew(optionGoal, *this)) {
            LogOnce("the event has more than two option goals; the others are not shown.");
            continue;
        }
        // SetupOptionsNew has already moved iterator on, so the slot it filled is one less. With
        // the main goal at 0 and options at 1 and 2, goal 1 gets slot 0 and goal 2 gets slot 1.
        const int slot = options->iterator - 1;
        if (slot < 0 || slot >= OptionsModule::kSlots) continue;
        // The card and the module share this record, so a pick written by the module is seen here
        // without copying. AdoptEarlierGuess also relies on this to find which slot belongs to
        // which goal.
        thisEntryAnswers[i] = options->thisAnswers[slot];
        if (thisEntryAnswers[i]) thisEntryAnswers[i]->_id = goal->_id;
        if (auto old = OldAnswerAt<OptionAnswer>(i)) options->oldAnswers[slot] = old;
    }
    optionsGroup = options->group ? options->group : engine::Ref(node.GetComponent<ui::Group>());
    finalEntryHeight += kOptionsHeight;
}

void NewEventEntry::CreateOddsSection() {
    if (!oddSectionPrefab) {
        LogOnce("no template for the crowd shares; they are not shown.");
        return;
    }
    engine::Node& node = engine::Instantiate(oddSectionPrefab, *otherModulesContent);
    node.MoveToStart();
    auto* odds = node.FindInSubtree<Odds1v1>(true);
    if (!odds) {
        LogOnce("the crowd shares' template made no section.");
        node.Destroy();
        return;
    }
    thisOddsScript = engine::Ref(odds);
    localOddsSection = engine::Ref(node);
    // Skipped for an event in progress, where the opened card does not fill in the shares.
    if (!isInProgress) finalEntryHeight += kOddsHeight;
}

// The given entry becomes the card's record, not just the source of the shares, so anything that
// must be compared with the previous record has to be compared before this call. The section is
// made on demand when shares first arrive after the card was built.
void NewEventEntry::SetOdds(EventPtr entry) {
    if (!entry) return;
    thisEventEntry = entry;
    if (!thisOddsScript) CreateOddsSection();
    if (Odds1v1* odds = thisOddsScript.Get()) odds->SetOddsNew(entry);
}

// Takes over a guess that arrived after the card was built. The answers are deep copies, as in
// OnInit. The modules already exist here, so each is handed its part of the guess afterwards.
void NewEventEntry::AdoptEarlierGuess(const PlayerAnswers& guess) {
    hasOldAnswer = true;
    oldEntryAnswers.clear();
    if (guess.Answers)
        for (const auto& answer : *guess.Answers) oldEntryAnswers.push_back(DeepCopy(answer));
    if (MainPickModule* module = mainModule_.Get())
        if (mainGoalIndex_ < oldEntryAnswers.size() && oldEntryAnswers[mainGoalIndex_])
            module->SetOldAnswerRecord(oldEntryAnswers[mainGoalIndex_]);
    OptionsModule* options = optionsScript.Get();
    if (!options || !thisEventEntry->Goals) return;
    // Finds the slot of each goal by pointer: the answer stored for the goal is the very object
    // the picker holds. Goals without a picker match no slot, and the null test keeps an empty
    // goal from matching an empty slot.
    for (std::size_t i = 0; i < thisEntryAnswers.size(); ++i)
        for (int slot = 0; slot < OptionsModule::kSlots; ++slot)
            if (thisEntryAnswers[i] && thisEntryAnswers[i] == options->thisAnswers[slot])
                if (auto old = OldAnswerAt<OptionAnswer>(i)) options->oldAnswers[slot] = old;
}

// ---- Looks -----------------------------------------------------------------------

ui::Color NewEventEntry::Ribbon() const {
    // The theme colours are read from the materials on each call, so a changed material shows the
    // next time a look is set. Without a material the colour is white.
    return ribbonMaterial ? ribbonMaterial->GetColor() : kWhite;
}
ui::Color NewEventEntry::Header() const {
    return headerMaterial ? headerMaterial->GetColor() : kWhite;
}
ui::Color NewEventEntry::Font() const {
    return fontRegularMaterial ? fontRegularMaterial->GetColor() : kWhite;
}

void NewEventEntry::MoveTabText(float x, ui::Vec2 size) {
    ui::Rect* rect = openTabTextTransform.Get();
    if (!rect) return;
    ui::Tweens::AnchorX(*rect, x, kLookSeconds).Replacing();
    ui::Tweens::Size(*rect, size, kLookSeconds).Replacing();
}

void NewEventEntry::ShowEnergyCosts(int cost) {
    const std::string text = std::to_string(cost);
    if (energyCostText) energyCostText->SetText(text);
    if (energyCostMainButtonText) energyCostMainButtonText->SetText(text);
}

void NewEventEntry::SetNonEditMode() {
    iniGuessSliceColor = Ribbon();
    SetColor(guessSliceImage.Get(), Ribbon());
    if (openTabText) {
        openTabText->SetText(Capitals("GuessVerb"));
        SetColor(openTabText.Get(), Font());
    }
    // The energy on the tab reads as the tab's text does (the edit look
    // recolours it).
    SetColor(energyCostText.Get(), Font());
    SetColor(energyIcon.Get(), Font());
    MoveTabText(kTabTextX, kTabTextSize);
    if (mainButtonText) mainButtonText->SetText(Capitals("GuessVerb"));
    SetColor(mainButtonForegroundImage.Get(), Ribbon());
    SetMainButtonVisual();
}

void NewEventEntry::SetEditModeNew(const EventPtr& eve) {
    if (mainButtonText) mainButtonText->SetText(Capitals("EditVerb"));
    iniGuessSliceColor = kWhite;
    TweenColor(guessSliceImage.Get(), kWhite, kLookSeconds);
    if (openTabText) openTabText->SetText(Capitals("EditVerb"));
    TweenColor(openTabText.Get(), Ribbon(), kLookSeconds);
    TweenColor(energyCostText.Get(), Ribbon(), kLookSeconds);
    TweenColor(energyIcon.Get(), Ribbon(), kLookSeconds);
    // Editing shows half of the full cost, rounded down: an event costing 5 shows 2.
    ShowEnergyCosts(eve ? eve->LightningEnergy / 2 : 0);
    MoveTabText(kTabTextX, kTabTextSize);
    SetShown(EnergyIconEntry, false);
    SetShown(energyCostMainButtonText, false);
    SetShown(energyIconButton, false);
}

void NewEventEntry::SetEditMode() {
    SetEditModeNew(thisEventEntry);
}

// Only a card that is neither guessed nor in progress shows the energy icon, and the tab's left
// padding of 25 makes room for it. For any other state the padding goes back to 0.
void NewEventEntry::SetMainButtonVisual() {
    const bool fresh = !isInProgress && !hasOldAnswer;
    SetShown(EnergyIconEntry, fresh);
    ShowEnergyCosts(thisEventEntry ? thisEventEntry->LightningEnergy : 0);
    if (ui::HorizontalLayout* layout = CloseTabDescription.Get())
        layout->padding.left = fresh ? kTabPaddingWithEnergy : 0;
}

void NewEventEntry::SetOfflineMode() {
    if (isInProgress) return;
    SetColor(guessSliceImage.Get(), kGrey);
    SetShown(energyIcon, false);
    SetShown(energyCostText, false);
    SetShown(EnergyIconEntry, false);
    MoveTabText(kTabTextWideX, kTabTextWideSize);
    if (openTabText) {
        openTabText->SetText(kOfflineText);
        SetColor(openTabText.Get(), Ribbon());
    }
    // DoEntryTweens toggles, so the test on isOpen is what makes this a close; without it a closed
    // card would open when the connection goes.
    if (isOpen) DoEntryTweens();
}

void NewEventEntry::SetOnlineMode() {
    // Coming back online does not return a started event to guessing, so the in-progress look is
    // applied again instead.
    if (isInProgress) {
        SetInProgressMode();
        return;
    }
    SetShown(energyIcon, true);
    SetShown(energyCostText, true);
    if (hasOldAnswer)
        SetEditModeNew(thisEventEntry);
    else
        SetNonEditMode();
}

void NewEventEntry::SetEntryStatus(bool status) {
    if (status)
        SetOnlineMode();
    else
        SetOfflineMode();
}

// May run more than once, for instance from OnInit, a clock check and a return online. Repeats are
// harmless to the height: the pickers and rewards are subtracted only while their nodes exist, and
// setInProgressOnce guards the added 195.
void NewEventEntry::SetInProgressMode() {
    const bool wasInProgress = isInProgress;
    SetColor(guessSliceImage.Get(), kWhite);
    iniGuessSliceColor = kWhite;
    SetShown(energyIcon, false);
    SetShown(energyCostText, false);
    MoveTabText(kTabTextWideX, kTabTextWideSize);
    if (openTabText) {
        openTabText->SetText(Capitals("InProgress"));
        SetColor(openTabText.Get(), Ribbon());
    }
    // The main button becomes the report button.
    if (mainButtonText) mainButtonText->SetText(Capitals("InputRealResult"));
    SetColor(mainButtonForegroundImage.Get(), Ribbon());
    SetShown(energyCostMainButtonText, false);
    SetShown(energyIconButton, false);
    // Options can no longer be guessed, so their node goes and its 320 with it. The Refs are reset
    // at once so that a second call does not subtract again and FadeOptionsGroup finds no group.
    if (engine::Node* options = localOptionsModule.Get()) {
        options->Destroy();
        localOptionsModule.Reset();
        optionsGroup.Reset();
        finalEntryHeight -= kOptionsHeight;
    }
    if (engine::Node* rewards = localRewardsSection.Get()) {
        rewards->Destroy();
        localRewardsSection.Reset();
        finalEntryHeight -= kRewardsHeight;
    }
    // Any guess action is removed before the report action is added; otherwise a press after the
    // start would still send a guess.
    MainButtonAction.RemoveAll();
    auto self = engine::Ref(this);
    MainButtonAction.Add([self] {
        if (self) self->OpenResultInputPopup();
    });
    const std::size_t goals =
        thisEventEntry && thisEventEntry->Goals ? thisEventEntry->Goals->size() : 0;
    // With more than one goal the main module also gets the option names and the player's picks to
    // show. An option that was not guessed keeps an empty optional, and with a single goal all
    // four are empty.
    if (goals > 1) {
        std::optional<std::string> names[2], values[2];
        for (std::size_t p = 1; p < goals; ++p) {
            const auto& goal = (*thisEventEntry->Goals)[p];
            if (!goal || goal->IsMain || goal->GoalType != GoalType::Option || p - 1 >= 2) continue;
            if (auto* og = dynamic_cast<Entities::Goals::OptionGoal*>(goal.get()))
                names[p - 1] = og->OptionNameKey.Raw().value_or("");
        }
        // The pickers' answers outlive their destroyed view.
        if (OptionsModule* options = optionsScript.Get())
            for (int j = 0; j < OptionsModule::kSlots; ++j)
                if (const auto& old = options->oldAnswers[j]; old && old->ValueKey)
                    values[j] = *old->ValueKey;
        SetMainModuleInProgress.Invoke(names[0], values[0], names[1], values[1]);
    } else if (!isPodium_) {
        SetMainModuleInProgress.Invoke(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    } else if (PodiumModuleController* podium = podiumModuleController.Get()) {
        podium->SetInProgress();
    }
    // A result reported earlier cannot be reported again.
    if (thisEventEntry && HasResultAnswers(*thisEventEntry)) DisableMainButton();
    if (!setInProgressOnce) {
        finalEntryHeight += kInProgressHeight;
        originalFinalEntryHeight = finalEntryHeight;
    }
    // An open card is closed when its event starts, because the height it was opened to no longer
    // fits its contents. A card that was already in progress may stay open.
    if (isOpen && !wasInProgress) DoEntryTweens();
    isInProgress = setInProgressOnce = true;
    // A podium card has its main button's parent hidden while guessing; here the button's own node
    // is switched on for every kind of event.
    if (mainButton) mainButton->GetNode().SetActive(true);
    // A score module's result view keeps its own scores out of the card's face.
    if (mainModuleContent) HideNamed(*mainModuleContent, "ScoresGroup");
    // The timer only prompts for events that have started but are not yet in progress on the card,
    // so its work is done.
    StopRoutine("DateCheck");
}

// ---- The main button --------------------------------------------------------------

void NewEventEntry::SetMainButtonToGray() {
    if (mainButton) mainButton->interactable = false;
    if (mainButtonForegroundUIController) mainButtonForegroundUIController->SetSaturation(0);
    if (mainButtonBackgroundUIController) mainButtonBackgroundUIController->SetSaturation(0);
    SetColor(mainButtonForegroundImage.Get(), Ribbon());
    SetColor(mainButtonBackgroundImage.Get(), Header());
    SetColor(mainButtonText.Get(), kGrey);
    SetColor(energyCostMainButtonText.Get(), kGrey);
    SetColor(energyIconButton.Get(), kGrey);
}

void NewEventEntry::SetMainButtonActive() {
    if (mainButton) mainButton->interactable = true;
    if (mainButtonForegroundUIController) mainButtonForegroundUIController->SetSaturation(1);
    if (mainButtonBackgroundUIController) mainButtonBackgroundUIController->SetSaturation(1);
    SetColor(mainButtonBackgroundImage.Get(), Header());
}

// Dimming also stops input, so faded pickers cannot be used. The fade replaces one still running,
// which lets a later decision in the same call win over an earlier one.
void NewEventEntry::FadeOptionsGroup(bool usable) {
    ui::Group* group = optionsGroup.Get();
    if (!group) return;
    ui::Tweens::Fade(*group, usable ? 1.f : kDimmedAlpha, kGroupFadeSeconds).Replacing();
    group->interactable = usable;
    group->blocksInput = usable;
}

// The argument says whether the main pick is complete. In progress it is ignored, and only an
// already reported result disables the button. Otherwise the pickers are settled first and the
// button second: with two goals, no earlier guess and a winner picked, the pickers fade in to 1,
// make one simulated guess, and the button turns active if online.
void NewEventEntry::MainButtonCheck(bool isMainGoal) {
    if (isInProgress) {
        if ((thisEventEntry && HasResultAnswers(*thisEventEntry)) || hasBeenAnswered) {
            DisableMainButton();
            return;
        }
        SetMainButtonActive();
        SetColor(mainButtonForegroundImage.Get(), Ribbon());
        SetColor(mainButtonText.Get(), kWhite);
        return;
    }
    const std::size_t goals =
        thisEventEntry && thisEventEntry->Goals ? thisEventEntry->Goals->size() : 0;
    // Options open once the main pick is made, or at once when there is an earlier guess. A draw
    // keeps them dimmed in both cases.
    if (optionsGroup && !isSimpleWinnerDraw && ((goals > 1 && isMainGoal) || hasOldAnswer)) {
        FadeOptionsGroup(true);
        if (OptionsModule* options = optionsScript.Get())
            if (!hasOldAnswer && !options->hasSimulatedOnce) options->SimulateGuess();
    } else if (isSimpleWinnerDraw && goals > 1) {
        FadeOptionsGroup(false);
    }
    // Offline, even a complete pick leaves the button disabled, since a guess cannot be sent.
    // DisableMainButton then dims the pickers again unless there is an earlier guess.
    if (!isMainGoal || !Faces::Game().isOnline()) {
        DisableMainButton();
        return;
    }
    SetMainButtonActive();
    // The two looks are the reverse of each other: a new guess has white text on the ribbon
    // colour, an edit has ribbon-coloured text on white.
    const ui::Color marks = hasOldAnswer ? Ribbon() : kWhite;
    SetColor(mainButtonForegroundImage.Get(), hasOldAnswer ? kWhite : Ribbon());
    SetColor(mainButtonText.Get(), marks);
    SetColor(energyCostMainButtonText.Get(), marks);
    SetColor(energyIconButton.Get(), marks);
}

void NewEventEntry::DisableMainButton() {
    // With an earlier guess the pickers stay usable, so an option can be changed without first
    // touching the main pick.
    if (optionsGroup && !hasOldAnswer) FadeOptionsGroup(false);
    SetMainButtonToGray();
}

void NewEventEntry::SetIsDrawValue(bool isDrawValue) {
    isSimpleWinnerDraw = isDrawValue;
}

// ---- Open and close --------------------------------------------------------------

void NewEventEntry::StartAnimationSequence() {
    if (isPodium_ && thisEventEntry && thisEventEntry->Goals && !thisEventEntry->Goals->empty() &&
        (*thisEventEntry->Goals)[0] && (*thisEventEntry->Goals)[0]->GoalType == GoalType::Podium) {
        if (thisEventEntry->AwaitingAnswerConfirmationFromServer.value_or(false)) return;
        if (!PodiumEntryLoader::PlayerAnswered(*thisEventEntry)) {
            auto parameters = std::make_shared<PodiumPredictionParameters>();
            parameters->eventEntry = thisEventEntry;
            RouterManager::GoToRoute(Routes::PodiumPrediction, parameters);
            return;
        }
    }
    DoEntryTweens();
}

// Toggles the card. isOpen keeps its old value until near the end, so everything before that reads
// the new direction from opening. Nodes are shown before they fade in and hidden only after they
// have faded out, and each delayed hide checks isOpen again because the card may have been toggled
// back meanwhile.
void NewEventEntry::DoEntryTweens() {
    const bool opening = !isOpen;
    auto self = engine::Ref(this);
    if (!opening) {
        After(*this, kHideOtherModulesSeconds, [self] {
            // A card opened again meanwhile keeps its modules.
            if (self && !self->isOpen) SetShown(self->otherModulesContent, false);
        });
    } else {
        // The modules must be active before SetOdds fills them, and SetOdds must come before the
        // height is read, because a crowd-share section made at this moment adds 220 to
        // finalEntryHeight.
        SetShown(otherModulesContent, true);
        CheckOpenEvents.Invoke(thisEventID, false);
        if (!isInProgress || isPodium_) SetOdds(thisEventEntry);
        if (OptionsModule* options = optionsScript.Get(); options && isSimpleWinnerDraw)
            options->ResetUI();
    }
    const float height = opening ? finalEntryHeight : initialEntryHeight;
    const float slices = opening ? 0.35f : 0, fade = opening ? 0.5f : 0, venue = opening ? 0.1f : 0;
    const float in = opening ? 1.f : 0, out = opening ? 0.f : 1;

    // The venue picture is fetched on the first toggle rather than when the card is built, so a
    // feed of closed cards loads none of them. An event without a picture address is skipped.
    if (backgroundEventImageLoader && !backgroundEventImageLoader->IsLoaded() &&
        !backgroundImageURL.empty() && IsLive())
        StartRoutine("LoadVenuePicture", LoadVenuePicture());

    const double t = tweenTime;
    if (opening) {
        SetShown(backgroundEventImage, true);
        SetShown(leftBackgroundSlice, true);
        SetShown(rightBackgroundSlice, true);
        SetShown(lowerFade, true);
        for (auto& image : imagesToFadeIn) SetShown(image, true);
        // The closed-state images fade to 0 first and are then switched off. If the card is closed
        // before the time is up, the test on isOpen leaves them visible.
        After(*this, t, [self] {
            if (!self || !self->isOpen) return;
            for (auto& image : self->imagesToFadeOut) SetShown(image, false);
        });
    } else {
        for (auto& image : imagesToFadeOut) SetShown(image, true);
        After(*this, t, [self] {
            if (!self || self->isOpen) return;
            SetShown(self->backgroundEventImage, false);
            SetShown(self->leftBackgroundSlice, false);
            SetShown(self->rightBackgroundSlice, false);
            SetShown(self->lowerFade, false);
            for (auto& image : self->imagesToFadeIn) SetShown(image, false);
        });
    }

    // Input on the home is held while the height changes and released when that tween ends, so the
    // feed cannot be used while the cards below are moving.
    HoldHomeInput(homeScreenCanvas.Get());
    CardHeights::TweenHeight(thisEntryTransform.Get(), height, tweenTime, [self] {
        if (self) self->ReleaseHomeInput();
    });
    if (ui::Rect* slice = guessSliceTransform.Get())
        ui::Tweens::Size(*slice, opening ? finalGuessSlicesSize : iniGuessSliceSize, t).Replacing();
    if (ui::Rect* button = openCloseButtonTransform.Get())
        ui::Tweens::Size(*button, opening ? finalOpenCloseButtonSize : iniOpenCloseButtonSize, t)
            .Replacing();
    if (ui::Rect* back = guessButtonBackgroundTransform.Get())
        ui::Tweens::Size(*back,
                         opening ? finalGuessButtonBackgroundSize : iniGuessButtonBackgroundSize, t)
            .Replacing();
    // The tab takes the header colour while open and goes back to the colour of the current look
    // when closed, which is why each look keeps iniGuessSliceColor up to date.
    TweenColor(guessSliceImage.Get(), opening ? Header() : iniGuessSliceColor, t);
    SetAlpha(leftBackgroundSlice.Get(), slices, t);
    SetAlpha(rightBackgroundSlice.Get(), slices, t);
    SetAlpha(lowerFade.Get(), fade, t);
    if (ui::Group* g = backgroundEventImage.Get()) ui::Tweens::Fade(*g, venue, t).Replacing();
    for (auto& image : imagesToFadeIn) SetAlpha(image.Get(), in, t);
    if (ui::Group* g = otherModulesGroup.Get()) ui::Tweens::Fade(*g, in, t).Replacing();
    for (auto& image : imagesToFadeOut) SetAlpha(image.Get(), out, t);
    SetAlpha(openTabText.Get(), out, t);
    SetAlpha(energyIcon.Get(), out, t);
    SetAlpha(energyCostText.Get(), out, t);

    if (!opening) {
        if (localLeagueTop10Section) CloseLeagueTop10Section.Invoke();
    } else {
        // Passing false treats a newly opened card as having no pick yet: a guess card starts with
        // a grey button until its module reports a pick. In progress the argument does not count,
        // so the report button turns active unless a result was already given.
        MainButtonCheck(false);
        if (OptionsModule* options = optionsScript.Get()) options->ResetScrolls();
        if (isInProgress) SearchGuessedLeagues();
    }
    // Flipped before the main module is resized and after every step that asks for the old state.
    // The delayed work above runs later and therefore sees the new value.
    isOpen = !isOpen;
    ResizeMainModule.Invoke(tweenTime);
    if (!isInProgress) {
        if (thisEventEntry && HasPlayersAnswers(*thisEventEntry)) SetEditModeNew(thisEventEntry);
    } else if (isPodium_) {
        SetShown(mainButtonParent, false);
    }
}

engine::Routine NewEventEntry::LoadVenuePicture() {
    // Waiting for the end of the frame keeps the load out of the frame that starts the animation.
    // The loader is asked again afterwards, since the picture may have arrived in between.
    co_await engine::Wait::EndOfFrame();
    if (ImageLoader* loader = backgroundEventImageLoader.Get())
        if (!loader->IsLoaded()) loader->LoadImage(backgroundImageURL);
}

// Gives where the bottom lies once the card is fully open, even while it is still closed, because
// it uses finalEntryHeight rather than the current height. With a position of 900 and a final
// height of 1260 the result is 900 - 1260 + 100 = -260.
float NewEventEntry::GetBottomPosition(bool isEnlargeFromShrink) {
    engine::Node* node = nullptr;
    if (isEnlargeFromShrink && backgroundEventImage)
        node = &backgroundEventImage->GetNode();
    else if (thisEntryTransform)
        node = &thisEntryTransform->GetNode();
    else
        node = &GetNode();
    return ui::RectOf(*node).WorldPosition().y - finalEntryHeight + 100;
}

// ---- Newer copies and timers -----------------------------------------------------

void NewEventEntry::OnUpdate(EntryPtr entry) {
    auto next = std::dynamic_pointer_cast<EventEntry>(entry);
    if (!next || !thisEventEntry || WasTranslationUpdated(*next)) {
        Faces::Game().LowerUpdateHomeTicker();
        return;
    }
    // Tested against the date the card already has, so an event that has started is switched
    // before a new date is looked at.
    if (IsEventFinished() && !isInProgress) SetInProgressMode();
    if (next->Date.ToUniversalTime() != thisEventEntry->Date.ToUniversalTime()) {
        // The date is stored although the card is not rebuilt: the clock checks then use it, and
        // the next copy with the same date no longer counts as a change.
        thisEventEntry->Date = next->Date;
        Faces::Game().LowerUpdateHomeTicker();
        return;
    }
    if (next->IsHot != thisEventEntry->IsHot) {
        Faces::Game().LowerUpdateHomeTicker();
        return;
    }
    if (PodiumModuleController* podium = podiumModuleController.Get()) podium->OnUpdate(next);
    if (next->LightningEnergy != thisEventEntry->LightningEnergy)
        thisEventEntry->LightningEnergy = next->LightningEnergy;
    // Compared with the record before the newer copy may become it, so a
    // guess made elsewhere is noticed whether or not shares came with it.
    const bool answersArrived = !HasPlayersAnswers(*thisEventEntry) && HasPlayersAnswers(*next);
    const bool resultsArrived = !HasResultAnswers(*thisEventEntry) && HasResultAnswers(*next);
    if (GetTotalOdds(*next) > 0) SetOdds(next);
    if (answersArrived) {
        thisEventEntry->PlayersAnswers = next->PlayersAnswers;
        // The guess is adopted before the edit look is set, because hasOldAnswer must already be
        // true for later looks and button checks. Answers that are present but empty give no guess
        // to adopt.
        if (const PlayerAnswers* guess = EarlierGuess(*next)) AdoptEarlierGuess(*guess);
        if (!isInProgress) SetEditModeNew(next);
    }
    if (resultsArrived) {
        thisEventEntry->PlayersResultAnswers = next->PlayersResultAnswers;
        if (isInProgress) DisableMainButton();
    }
}

// Checks at once and then every kDateCheckSeconds. It only prompts and leaves the card as it is;
// the prompt comes again each round until the card goes in progress and SetInProgressMode stops
// the routine.
engine::Routine NewEventEntry::DateCheck() {
    while (true) {
        if (IsEventFinished() && !isInProgress) Faces::Game().LowerUpdateHomeTicker();
        co_await engine::Wait::Realtime(kDateCheckSeconds);
    }
}

// Runs every frame but acts only when the card enters or leaves the visible band, so a still feed
// costs one comparison per card. The card's contents are switched off outside the band, and the
// main module's pictures are checked each time it comes back in.
void NewEventEntry::OnFrame() {
    ui::Rect* rect = trans.Get();
    if (!rect || !internalMaskObject) return;
    const bool visible =
        CardHeights::InVisibleBand(*rect, CardHeights::Height(thisEntryTransform.Get()),
                                   kVisibleBottomMargin, kVisibleTopMargin);
    if (visible == visible_) return;
    visible_ = visible;
    internalMaskObject->SetActive(visible);
    if (visible) CheckMainModuleImageLoader.Invoke();
}

}  // namespace Vornak
