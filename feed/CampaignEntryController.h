#pragma once
// The card of a sponsored campaign: the sponsor's icon and description
// picture, the number of its activities, a countdown to its end, the energy
// that joining earns and the join button, which opens "/campaignConsent".
// Main thread only.
#include <memory>
#include <string>

#include "backend/entities/Entry.h"
#include "backend/images/ImageLoader.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "feed/FeedEntry.h"

namespace Vornak {

class CampaignEntryController : public FeedEntry {
public:
    using CampaignPtr = std::shared_ptr<Entities::Entries::CampaignEntry>;
    static constexpr const char* kEnded = "...";
    static constexpr double kCountdownSeconds = 1;

    // ---- set in the template
    engine::Ref<ImageLoader> img_sponsor, img_description;
    engine::Ref<engine::ui::Text> t_Activities, t_ActivitiesNumber, t_CampaignEndsIn,
        t_TimeToFinish, t_Lightning, t_Join;
    // Disabled once the player has joined, until the feed rebuilds the card.
    engine::Ref<engine::ui::Button> joinButton;

    CampaignPtr entry;

    void OnInit(EntryPtr entry) override;
    // A record of another kind is logged and changes nothing.
    void OnUpdate(EntryPtr entry) override;
    void SetupEntry(CampaignPtr campaignEntry);
    // Opens the consent screen for this campaign.
    void JoinCampaign();
    void SetTimeToFinish();
    void DisableJoin();

    // The countdown's text for that time left: CountdownText, or "..." once over.
    static std::string TimeToFinishText(std::int64_t ticksLeft);

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    void SetupFrom(const EntryPtr& e);
    engine::Routine Countdown();
    engine::RoutineHandle countdown_;
};

}  // namespace Vornak
