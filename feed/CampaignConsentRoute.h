#pragma once
// "/campaignConsent": the campaign's text, its terms page outside the app,
// the agreement tick and the join. The route fades its view in and out; the
// view sends the join and, on its reply, shows the energy on the ticker and
// disables the campaign card's join button. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "backend/entities/Entry.h"
#include "backend/images/ImageLoader.h"
#include "backend/support/Singleton.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "shell/core/IRouteable.h"

namespace Vornak {

// The record "/campaignConsent" takes.
struct CampaignParameters : RouteParameters {
    std::shared_ptr<Entities::Entries::CampaignEntry> entry;
    // The campaign card's object.
    engine::Ref<engine::Node> dashboardEntry;
};

class CampaignConsent : public engine::Component {
public:
    // ---- set in the scene
    engine::Ref<engine::ui::Text> campaignDescription, termsAndConditions, iAgreeToTerms,
        participateInThisCampaign, lightningEnergy;
    engine::Ref<ImageLoader> sponsorImage;
    engine::Ref<engine::ui::Button> joinCampaign;
    engine::Ref<engine::Node> checkMark;

    std::shared_ptr<Entities::Entries::CampaignEntry> campaignEntry;
    engine::Ref<engine::Node> dashboardEntry;
    bool agreedWithTerms = false;
    std::string termsAndConditionsUrl;

    void OnInit(const CampaignParameters& parameters);
    void GetTranslations(const Entities::Entries::CampaignEntry& entry);

    // Bound to the view's controls.
    void AgreeWithTermsAndConditions();
    void BackToDashboard();
    // Only an http or https page is opened; anything else is logged.
    void OpenTermsAndConditions();
    // Sends the join and goes home at once, without waiting for the reply.
    void JoinCampaign();

    bool JoinInFlight() const { return joinInFlight_; }

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    void SetAgreement(bool agreed);
    void OnJoined(const std::string& campaignId, const std::string& status);
    void OnJoinFailed(const std::string& campaignId, const std::string& error);
    bool joinInFlight_ = false;
};

class CampaignConsentRoute : public Singleton<CampaignConsentRoute, WhenMissing::SceneOnly>,
                             public IRouteable {
public:
    static constexpr double kFadeSeconds = 0.5;

    // The view's object, with its canvas group and its CampaignConsent.
    engine::Ref<engine::Node> campaignConsentCanvas;

    bool IsEntryValid() override { return true; }
    void OnEntering() override {}
    // Fades the view in, then sets it up with a CampaignParameters; with
    // none or another record the view is not set up (logged).
    void Enter(RouteArgs parameters) override;
    void OnEnter() override {}
    void OnLeaving() override;
    // Asks for the latest dashboard once, whichever way the screen is left.
    void Leave(std::function<void()> onLeave) override;

private:
    engine::ui::Group* ViewGroup() const;
    CampaignConsent* View() const;
    void SetTakesInput(bool on);
};

}  // namespace Vornak
