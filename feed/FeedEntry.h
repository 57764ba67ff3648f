#pragma once
// The base of every card of the home feed: it shows one entry of the held
// dashboard, registers itself with the feed, and puts the offline and guest
// gates in front of a tap, an action and a submission. Cards derive from it
// and set its flags in their templates. Main thread only.
#include <functional>
#include <memory>

#include "backend/entities/Entry.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"

namespace Vornak {

class FeedEntry : public engine::Component {
public:
    using EntryPtr = std::shared_ptr<Entities::Abstraction::Entry>;

    static constexpr float kWobbleDegrees = 15;
    static constexpr double kWobbleStepSeconds = 0.25;
    static constexpr int kWobbleMinWaitSeconds = 2, kWobbleMaxWaitSeconds = 4;

    // ---- set in the card's template
    bool CanGuestEnter = false;
    bool HasOfflineAccess = false;  // the card's own business; the base never reads it
    Entities::Enums::EntryType FeedEntryType = Entities::Enums::EntryType::Event;

    bool CanSubmit = false;
    bool isOpen = false;
    // Shared with the held dashboard, not copied.
    EntryPtr LocalEntry;
    int EnergyReward = 0;

    // Takes the entry, names the card's object "<KIND>: <_id>" and registers
    // the card with the feed. Overrides call this first.
    virtual void OnInit(EntryPtr entry);
    // "click"; offline: the offline popup; a guest on a card closed to guests:
    // the register prompt; otherwise runs ifNotGuest, when given.
    virtual void LightningShakeConfirmIfGuest(std::function<void()> ifNotGuest);
    // The same gates in front of StartAnimationSequence.
    virtual void OnClick();
    virtual void SetEditMode() {}
    // CanSubmit ends true online (after "click") and false offline (after the
    // offline popup). Overrides call this first and submit only when it is true.
    virtual void OnSubmit();
    virtual void OnUpdate(EntryPtr /*entry*/) {}
    virtual void StartAnimationSequence() {}
    // The icon's wobble: five turns about z of 0.25 s each (to +15°, -15°,
    // +15°, -15° and back), then a wait of 2, 3 or 4 whole seconds, again and
    // again until the card (or the icon) goes. Start it on the card itself.
    virtual engine::Routine ExecuteAnimation(engine::Ref<engine::ui::Rect> icon);
    virtual void OnExit() {}
    virtual void SetEntryStatus(bool /*status*/) {}
    // Where the card's lower edge will be once it is fully open, for the
    // feed's scroll into view.
    virtual float GetBottomPosition(bool /*isEnlargeFromShrink*/) { return 0; }

    // Whether newEntry's translations are of another version than LocalEntry's.
    bool WasTranslationUpdated(const Entities::Abstraction::Entry& newEntry) const;
    void DestroyCard();

    // The offline test of the gates: the game manager's flag or the device.
    static bool IsOffline();

protected:
    void OnDestroyed() override;
    // The home takes no taps while the card moves. A later size tween
    // replaces an earlier one and with it its end, so every size tween of the
    // card releases, and the hold is released once.
    void HoldHomeInput(engine::ui::Group* home);
    void ReleaseHomeInput();

private:
    // Both gates; true when the action may run.
    bool PassGates();
    engine::Ref<engine::ui::Group> heldHome_;
};

}  // namespace Vornak
