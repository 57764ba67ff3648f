/*
 * Holds what feed cards share: taking over an entry, the checks before a tap or a submission, the
 * icon's wobble and the home's input hold. OnInit must run first, because it sets LocalEntry and
 * lists the card with the feed. Taps go through PassGates, while OnSubmit tests the connection
 * alone and reports through CanSubmit. OnDestroyed gives back the home's input, so a card that
 * goes in mid-move does not leave the home locked.
 */
#include "feed/FeedEntry.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Wait.h"
#include "engine/net/Reachability.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/Tweens.h"
#include "feed/EntryTypeName.h"
#include "feed/HomeFeedCalls.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/Faces.h"
#include "shell/services/AudioSingleton.h"
#include "shell/services/CommonPopups.h"
#include "shell/ui/MyExtensions.h"

namespace Vornak {

namespace {

int BundleVersion(const Entities::Abstraction::Entry& entry) {
    return entry.TranslationsBundle ? entry.TranslationsBundle->Version : 0;
}

void PlayClick() {
    if (auto* audio = AudioSingleton::Instance()) audio->PlayClick();
}

void ShowGuestPrompt() {
    Faces::Guide().ShowConciergeOnBlockedActivity([] { Faces::Guide().ShowProfileMenu(); },
                                                  "default", false);
}

}  // namespace

bool FeedEntry::IsOffline() {
    return !Faces::Game().isOnline() || !engine::Reachability::IsReachable();
}

void FeedEntry::OnInit(EntryPtr entry) {
    if (!entry) {
        engine::Log::Error("A feed card was given no entry.");
        return;
    }
    // The entry, the reward and the name are in place before the feed receives the card below.
    LocalEntry = std::move(entry);
    EnergyReward = LocalEntry->LightningEnergy;
    GetNode().SetName(engine::ui::TextFormat::ToUpperInvariant(EntryTypeName(FeedEntryType)) +
                      ": " + LocalEntry->_id.value_or(""));
    if (auto* feed = HomeFeedCalls::Current())
        feed->AddNewFeedEntry(*this);
    else
        engine::Log::Warning("No home feed: the card " + GetNode().Name() + " was not listed.");
}

// The click sounds before the checks, so a refused tap is heard too. The connection comes first:
// an offline guest sees the offline popup and not the register prompt.
bool FeedEntry::PassGates() {
    PlayClick();
    if (IsOffline()) {
        CommonPopups::ShowOffline();
        return false;
    }
    if (!CanGuestEnter && DashboardManager::PlayerIsGuest()) {
        ShowGuestPrompt();
        return false;
    }
    return true;
}

void FeedEntry::LightningShakeConfirmIfGuest(std::function<void()> ifNotGuest) {
    if (PassGates() && ifNotGuest) ifNotGuest();
}

void FeedEntry::OnClick() {
    if (PassGates()) StartAnimationSequence();
}

void FeedEntry::OnSubmit() {
    CanSubmit = true;
    if (IsOffline()) {
        CommonPopups::ShowOffline();
        CanSubmit = false;
        return;
    }
    PlayClick();
}

engine::Routine FeedEntry::ExecuteAnimation(engine::Ref<engine::ui::Rect> icon) {
    if (!icon) co_return;
    // Every turn is measured from this one resting rotation, so repeated wobbles do not drift.
    const engine::ui::Vec3 rest = icon->localRotation;
    while (icon) {
        auto wobble = engine::ui::MakeSequence();
        wobble.Target(*icon);
        for (float offset : {kWobbleDegrees, -kWobbleDegrees, kWobbleDegrees, -kWobbleDegrees, 0.f})
            wobble.Append(engine::ui::Tweens::Rotate(*icon, {rest.x, rest.y, rest.z + offset},
                                                     kWobbleStepSeconds));
        int seconds = kWobbleMinWaitSeconds +
                      MyExtensions::Range(kWobbleMaxWaitSeconds - kWobbleMinWaitSeconds + 1);
        // The wobble itself is not awaited. Its five turns of 0.25 s take 1.25 s, so even the
        // shortest wait of 2 s lets it finish before the next begins.
        co_await engine::Wait::Seconds(seconds);
    }
}

bool FeedEntry::WasTranslationUpdated(const Entities::Abstraction::Entry& newEntry) const {
    int local = LocalEntry ? BundleVersion(*LocalEntry) : 0;
    // A missing entry or bundle counts as version 0. Any difference counts, a lower version
    // included: 3 against 2 is true.
    return local != BundleVersion(newEntry);
}

void FeedEntry::DestroyCard() {
    if (HasNode() && !GetNode().Destroyed()) GetNode().Destroy();
}

void FeedEntry::HoldHomeInput(engine::ui::Group* home) {
    if (!home) return;
    home->interactable = false;
    heldHome_ = engine::Ref(*home);
}

// A second call does nothing, because the first one emptied the reference.
void FeedEntry::ReleaseHomeInput() {
    if (engine::ui::Group* home = heldHome_.Get()) home->interactable = true;
    heldHome_.Reset();
}

void FeedEntry::OnDestroyed() {
    ReleaseHomeInput();
    DestroyCard();
}

}  // namespace Vornak
