// The event card's main button: the guess request and its reply, the league
// sections of a started event and the hand-over of the result report.
#include <utility>

#include "backend/connect/EventConnect.h"
#include "backend/connect/GuessConnect.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "feed/HomeScreenManager.h"
#include "feed/NewEventEntry.h"
#include "feed/RecordCopy.h"
#include "feed/SentGuess.h"
#include "prediction/CardHeights.h"
#include "prediction/IntegerWinnerInputResultPopup.h"
#include "prediction/ReplyBox.h"
#include "prediction/SimpleWinnerInputResultPopup.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/Faces.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/AudioSingleton.h"
#include "shell/services/CommonPopups.h"
#include "shell/services/ErrorLogger.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Answers::OptionAnswer;
using Entities::Answers::PlayerAnswers;
using Entities::Entries::EventEntry;
using Entities::Enums::GoalType;

namespace {

constexpr double kLeagueSectionFadeSeconds = 0.3;

void ShowErrorPopup() {
    CommonPopups::Show({.isErrorPopup = true});
}

// Falls back to the engine log when there is no error logger. That line names only the method,
// because both callers write the error's own text to the engine log themselves.
void AddToErrorLog(const std::string& error, const std::string& method) {
    if (auto* logger = ErrorLogger::Instance())
        logger->AddErrorToLog(error, method);
    else
        engine::Log::Warning("No error log: the " + method + " error was not kept.");
}

// An absent dashboard, player or session token gives an empty string. MakeGuess has checked for a
// player before it calls this; SearchGuessedLeagues has not, so its request can go out with an
// empty token.
std::string TokenOf(const Entities::Dashboard* dashboard) {
    return dashboard && dashboard->Player ? dashboard->Player->TokenSession.value_or("") : "";
}

}  // namespace

void NewEventEntry::OnSubmit() {
    FeedEntry::OnSubmit();
    if (CanSubmit) MainButtonClick();
}

void NewEventEntry::MainButtonClick() {
    // A message on the ticker has the floor.
    if (Faces::Ticker().IsTicking()) return;
    if (auto* audio = AudioSingleton::Instance()) audio->PlayClick();
    MainButtonAction.Invoke();
}

// One entry is pushed for each of thisEntryAnswers, in the same order. MoveSentIntoOldAnswers
// relies on that when it matches sent and current answers by index.
std::shared_ptr<PlayerAnswers> NewEventEntry::BuildPlayerAnswers() const {
    auto dashboard = Faces::Game().HeldDashboard();
    auto answers = std::make_shared<PlayerAnswers>();
    answers->DashboardId = dashboard ? dashboard->_id : Json::Text();
    answers->EventId = thisEventID;
    answers->Answers.emplace();
    // Copies: what travels, and what the dashboard keeps on success, is the
    // pick as it was sent, whatever the modules do with their records later.
    for (const auto& answer : thisEntryAnswers) answers->Answers->push_back(DeepCopy(answer));
    if (dashboard && dashboard->Player) {
        const auto& push = dashboard->Player->OneSignalAppId;
        if (push && !push->empty()) answers->OneSignalAppId = push;
        answers->PlayerName = dashboard->Player->Name;
    }
    return answers;
}

// Sends the current picks once. guessInFlight_ drops further taps until HandleGuessReply lowers
// it, and the missing-dashboard exit comes before the flag and the loading overlay are raised, so
// it has nothing to undo.
void NewEventEntry::MakeGuess() {
    if (guessInFlight_) return;
    auto dashboard = Faces::Game().HeldDashboard();
    if (!dashboard || !dashboard->Player) {
        engine::Log::Error("No session's dashboard: the guess on " + thisEventID + " is not sent.");
        ShowErrorPopup();
        return;
    }
    const Entities::Sport* sport = thisEventEntry && thisEventEntry->Tournament
                                       ? thisEventEntry->Tournament->Sport.get()
                                       : nullptr;
    if (auto* status = AppStatusManager::Instance())
        status->ShowStatus(AppStatusType::Loading, sport);
    auto sent = BuildPlayerAnswers();
    guessInFlight_ = true;
    // Fixed at sending, since hasOldAnswer can change before the reply arrives. A first guess
    // carries true and can earn the energy animation; a later edit carries false and cannot.
    const bool firstGuess = !hasOldAnswer;
    // The callback may outlive the card, so it holds only a weak reference to the box and a Ref
    // that is tested when the reply is handled.
    std::weak_ptr<ReplyBox> box = replyBox_;
    engine::Ref<NewEventEntry> self(this);
    Connect::GuessConnect::Guess(sent, TokenOf(dashboard.get()),
                                 [box, self, sent, firstGuess](std::string error) {
                                     PostGuessReply(box, self, std::move(error), sent, firstGuess);
                                 });
    if (auto prefs = engine::Preferences::Current()) prefs->SetInt(AlreadyOpenedEventKey, 1);
}

// Takes the same road as the callback in MakeGuess, except that hasOldAnswer is read when this is
// called and not when the guess was sent.
void NewEventEntry::MakeGuessCallback(std::string error, std::shared_ptr<PlayerAnswers> sent) {
    PostGuessReply(replyBox_, engine::Ref<NewEventEntry>(this), std::move(error), std::move(sent),
                   !hasOldAnswer);
}

// Hands the reply to the box as a posted task. The card is looked up only when that task runs, so
// a card destroyed in between is skipped.
void NewEventEntry::PostGuessReply(const std::weak_ptr<ReplyBox>& box,
                                   engine::Ref<NewEventEntry> self, std::string error,
                                   std::shared_ptr<PlayerAnswers> sent, bool firstGuess) {
    ReplyBox::Post(box, [self, sent = std::move(sent), firstGuess, error = std::move(error)] {
        if (NewEventEntry* card = self.Get()) card->HandleGuessReply(error, sent, firstGuess);
    });
}

void NewEventEntry::HandleGuessReply(const std::string& error,
                                     const std::shared_ptr<PlayerAnswers>& sent, bool firstGuess) {
    // Lowered before the result is examined, together with the overlay, so a refused guess can be
    // sent again.
    guessInFlight_ = false;
    if (auto* status = AppStatusManager::Instance()) status->HideStatus(AppStatusType::Loading);
    // Any text is a refusal, a body sent with a success status included.
    if (!error.empty() || !sent) {
        const std::string text = error.empty() ? "no answers were sent" : error;
        ShowErrorPopup();
        AddToErrorLog(text, "Guess");
        engine::Log::Error("The guess on " + thisEventID + " failed: " + text);
        return;
    }
    StoreSentGuess(sent);
    MoveSentIntoOldAnswers(*sent);
    // Both tests are needed: firstGuess tells what was true at sending, hasOldAnswer whether
    // another reply has counted since. This must run before hasOldAnswer is raised below, or the
    // animation would never be queued.
    if (firstGuess && !hasOldAnswer) Faces::Ticker().QueueEnergyAnimation(EnergyReward);
    SetEditModeNew(thisEventEntry);
    hasOldAnswer = true;
    if (isOpen) DoEntryTweens();
    SetMainButtonVisual();
}

void NewEventEntry::StoreSentGuess(const std::shared_ptr<PlayerAnswers>& sent) {
    KeepSentGuess(sent);
}

// Rebuilds oldEntryAnswers from the sent record, then brings the main module and the option slots
// in line. The copies keep these records apart from sent, which StoreSentGuess has just handed on.
// A record without a list leaves oldEntryAnswers empty.
void NewEventEntry::MoveSentIntoOldAnswers(const PlayerAnswers& sent) {
    oldEntryAnswers.clear();
    if (sent.Answers)
        for (const auto& answer : *sent.Answers) oldEntryAnswers.push_back(DeepCopy(answer));
    if (MainPickModule* module = MainModule())
        if (mainGoalIndex_ < oldEntryAnswers.size() && oldEntryAnswers[mainGoalIndex_])
            module->SetOldAnswerRecord(DeepCopy(oldEntryAnswers[mainGoalIndex_]));
    OptionsModule* options = optionsScript.Get();
    if (!options) return;
    // Pairs current and sent answers by index, up to the shorter list. The slot is then found by
    // pointer identity, not by value: if thisEntryAnswers[2] is the very object in thisAnswers[1],
    // the key of oldEntryAnswers[2] goes to oldAnswers[1]. Entries that are no OptionAnswer or
    // have no key are passed over.
    for (std::size_t i = 0; i < thisEntryAnswers.size() && i < oldEntryAnswers.size(); ++i) {
        auto value = std::dynamic_pointer_cast<OptionAnswer>(oldEntryAnswers[i]);
        if (!value || !value->ValueKey) continue;
        for (int slot = 0; slot < OptionsModule::kSlots; ++slot)
            if (thisEntryAnswers[i] && thisEntryAnswers[i] == options->thisAnswers[slot] &&
                options->oldAnswers[slot])
                options->oldAnswers[slot]->ValueKey = value->ValueKey;
    }
}

// ---- The result report -------------------------------------------------------------

namespace {

// A missing or disabled image, or one without a sprite, gives null, which goes to the popup as it
// is.
std::shared_ptr<engine::Texture> TextureOf(const engine::Ref<ui::Image>& picture) {
    const ui::Image* image = picture.Get();
    if (!image || !image->Enabled() || !image->sprite.Get()) return nullptr;
    return image->sprite.Get()->texture;
}

// The popup calls the card back while the card lives.
template <class Popup>
void BindReportCallbacks(Popup& popup, engine::Ref<NewEventEntry> card) {
    // The popup is one shared instance, so the handlers of the card that used it before are
    // removed first; otherwise one report would also mark that earlier card.
    popup.DisableMainButton.RemoveAll();
    popup.SetEventAsAnswered.RemoveAll();
    popup.DisableMainButton.Add([card] {
        if (card) card->DisableMainButton();
    });
    popup.SetEventAsAnswered.Add([card] {
        if (card) card->MarkEventAsAnswered();
    });
}

}  // namespace

// Picks the report popup by the kind of the main goal; other kinds open nothing. hasMainGoal_ is
// tested before mainGoalIndex_ is used, and a card already marked as answered does not open
// another report.
void NewEventEntry::OpenResultInputPopup() {
    if (!thisEventEntry || !hasMainGoal_ || !thisEventEntry->Goals) return;
    if (hasBeenAnswered) return;
    const auto& goal = (*thisEventEntry->Goals)[mainGoalIndex_];
    if (!goal) return;
    engine::Ref<NewEventEntry> self(this);
    if (goal->GoalType == GoalType::IntegerWinner) {
        auto* popup = IntegerWinnerInputResultPopup::Instance();
        IntegerWinner* module = thisIntegerWinnerScript.Get();
        if (!popup || !module) {
            engine::Log::Warning("No score report popup for " + thisEventID);
            return;
        }
        BindReportCallbacks(*popup, self);
        popup->SetupIntegerWinnerInputResultPopup(thisEventEntry,
                                                  TextureOf(module->leftContenderImage),
                                                  TextureOf(module->rightContenderImage));
    } else if (goal->GoalType == GoalType::SimpleWinner) {
        auto* popup = SimpleWinnerInputResultPopup::Instance();
        SimpleWinner* module = thisSimpleWinnerScript.Get();
        if (!popup || !module) {
            engine::Log::Warning("No winner report popup for " + thisEventID);
            return;
        }
        // Both stay null when there is no options module or the event has no second goal.
        std::shared_ptr<OptionsModule::Goal> opt1, opt2;
        if (const OptionsModule* options = optionsScript.Get();
            options && thisEventEntry->Goals->size() > 1) {
            opt1 = options->thisOptionGoal1;
            opt2 = options->thisOptionGoal2;
        }
        // The goal's type field alone does not prove its class. If the cast fails, the popup is
        // told there is no draw.
        const auto* winnerGoal = dynamic_cast<const Entities::Goals::SimpleWinnerGoal*>(goal.get());
        BindReportCallbacks(*popup, self);
        popup->SetupSimpleWinnerInputResultPopup(
            thisEventEntry, TextureOf(module->leftContenderImage),
            TextureOf(module->rightContenderImage), opt1, opt2, winnerGoal && winnerGoal->HasDraw);
    }
}

void NewEventEntry::MarkEventAsAnswered() {
    hasBeenAnswered = true;
}

// ---- League sections ---------------------------------------------------------------

void NewEventEntry::SearchGuessedLeagues() {
    // While the earlier section's node exists no request is made. The held leagues are passed by
    // value, so the callee can move its own copy back into thisLeaguesToShow.
    if (localLeagueTop10Section) {
        // The closing section is still there: its leagues are shown again.
        CreateLeagueTop10Section(thisLeaguesToShow, thisEventEntry);
        return;
    }
    if (leaguesInFlight_) return;
    // One request at a time; the flag is lowered when the reply is handled, on failure too, so a
    // later call can ask again.
    leaguesInFlight_ = true;
    std::weak_ptr<ReplyBox> box = replyBox_;
    engine::Ref<NewEventEntry> self(this);
    Connect::EventConnect::GetLeaguesWithTournament(
        thisEventID, TokenOf(Faces::Game().HeldDashboard().get()),
        [box, self](std::string error, Json::List<Json::Ptr<Entities::League>> leagues) {
            ReplyBox::Post(box, [self, error = std::move(error), leagues = std::move(leagues)] {
                NewEventEntry* card = self.Get();
                if (!card) return;
                card->leaguesInFlight_ = false;
                card->HandleLeagues(
                    error, leagues.value_or(std::vector<std::shared_ptr<Entities::League>>{}));
            });
        });
}

void NewEventEntry::HandleLeagues(const std::string& error,
                                  std::vector<std::shared_ptr<Entities::League>> leagues) {
    if (!error.empty()) {
        engine::Log::Error("The leagues of " + thisEventID + " did not come: " + error);
        AddToErrorLog(error, "GetLeaguesWithTournament");
        ShowErrorPopup();
        return;
    }
    // A card closed while the request was out gets no section, and a reply without leagues is not
    // an error.
    if (leagues.empty() || !isOpen) return;
    CreateLeagueTop10Section(std::move(leagues), thisEventEntry);
}

void NewEventEntry::CreateLeagueTop10Section(
    std::vector<std::shared_ptr<Entities::League>> leaguesToShow, const EventPtr& eve) {
    if (!leagueTop10SectionPrefab || !otherModulesContent) {
        LogOnce("no template for the league section; its leagues are not shown.");
        return;
    }
    engine::Node& node = engine::Instantiate(leagueTop10SectionPrefab, *otherModulesContent);
    node.MoveToEnd();
    auto* section = node.FindInSubtree<LeagueTop10Section>(true);
    if (!section) {
        LogOnce("the league section's template made no section.");
        node.Destroy();
        return;
    }
    if (auto* group = node.GetComponent<ui::Group>())
        ui::Tweens::Fade(*group, 1, kLeagueSectionFadeSeconds).Replacing();
    auto self = engine::Ref(this);
    section->EnlargeShrinkEventEntry = [self](float height) {
        if (self) self->EnlargeShrinkEventEntry(height);
    };
    section->IsEntryOpen = [self](const std::string& id) {
        if (auto* home = HomeScreenManager::Instance())
            return home->IsEntryOpen(id, Entities::Enums::EntryType::Event);
        // Outside the home feed the card answers for itself.
        return self && self->isOpen;
    };
    engine::Ref<LeagueTop10Section> kept(section);
    // Only the newest section listens. When leagues are shown again while an earlier section is
    // closing, that earlier one does not get another call.
    CloseLeagueTop10Section.RemoveAll();
    CloseLeagueTop10Section.Add([kept] {
        if (kept) kept->CloseEntry();
    });
    thisLeagueTop10SectionScript = kept;
    localLeagueTop10Section = engine::Ref(node);
    thisLeaguesToShow = std::move(leaguesToShow);
    section->SetupTop10LeagueSection(thisLeaguesToShow, eve);
}

// The height is counted from originalFinalEntryHeight and does not add up over calls: with 600 as
// the original, 200 gives 800 and a following 50 gives 650, not 850. finalEntryHeight is raised
// before CheckOpenEvents so its handlers can read the new height, and put back at the end so that
// it does not outlast this call.
void NewEventEntry::EnlargeShrinkEventEntry(float heightToAddRemove) {
    finalEntryHeight = originalFinalEntryHeight + heightToAddRemove;
    CheckOpenEvents.Invoke(thisEventID, true);
    engine::Ref<NewEventEntry> self(this);
    CardHeights::TweenHeight(thisEntryTransform.Get(), finalEntryHeight, tweenTime, [self] {
        if (self) self->ReleaseHomeInput();
    });
    finalEntryHeight = originalFinalEntryHeight;
}

}  // namespace Vornak
