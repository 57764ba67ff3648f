/*
 * Runs the campaign consent screen, from the fade in to the reply to the join. The route's Enter
 * fades the canvas in and then hands the parameters to the view's OnInit, which fills the texts
 * and clears the agreement. The tick enables the join button; JoinCampaign starts the request and
 * routes home, so the reply is handled by OnJoined or OnJoinFailed after navigation has been asked
 * for. Fades and replies end later than the calls that start them, so their callbacks hold a Ref
 * and test it before use.
 */
#include "feed/CampaignConsentRoute.h"

#include <utility>

#include "backend/gateway/CampaignApiGateway.h"
#include "engine/Log.h"
#include "engine/devices/Services.h"
#include "engine/ui/Tweens.h"
#include "feed/CampaignEntryController.h"
#include "shell/core/Faces.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/CommonPopups.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/PopupEventManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Gateway::CampaignApiGateway;

namespace {

void SetText(const engine::Ref<ui::Text>& text, const std::string& value) {
    if (ui::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// ---- The view -----------------------------------------------------------------------

void CampaignConsent::OnInit(const CampaignParameters& parameters) {
    campaignEntry = parameters.entry;
    dashboardEntry = parameters.dashboardEntry;
    // With no campaign the button is disabled and campaignEntry stays null, which also makes
    // JoinCampaign return at once.
    if (!campaignEntry) {
        engine::Log::Error("The campaign consent screen was given no campaign.");
        SetAgreement(false);
        return;
    }
    GetTranslations(*campaignEntry);
    if (ImageLoader* image = sponsorImage.Get())
        image->LoadImage(campaignEntry->ConsentImage.value_or(""));
    termsAndConditionsUrl = campaignEntry->TermsAndConditionsUrl.value_or("");
    SetText(lightningEnergy, std::to_string(campaignEntry->LightningEnergy));
    // The sponsor's own words, drawn as they are: the text views interpret no markup.
    SetText(campaignDescription, campaignEntry->ConsentText.value_or(""));
    // Each opening starts without agreement, so a tick left from an earlier campaign cannot carry
    // over to this one.
    SetAgreement(false);
}

void CampaignConsent::GetTranslations(const Entities::Entries::CampaignEntry&) {
    SetText(termsAndConditions, LanguageManager::GetTranslation("TermsAndConditions"));
    SetText(iAgreeToTerms, LanguageManager::GetTranslation("(campaign)IAgreeWithTheTerms"));
    SetText(participateInThisCampaign,
            LanguageManager::GetTranslation("(campaign)ParticipateInThisCampaign"));
}

// The flag, the tick mark and the join button change together here. Setting agreedWithTerms
// elsewhere would let the screen show one state while JoinCampaign acts on another.
void CampaignConsent::SetAgreement(bool agreed) {
    agreedWithTerms = agreed;
    if (engine::Node* tick = checkMark.Get()) tick->SetActive(agreed);
    if (ui::Button* join = joinCampaign.Get()) join->interactable = agreed;
}

void CampaignConsent::AgreeWithTermsAndConditions() {
    SetAgreement(!agreedWithTerms);
}

void CampaignConsent::BackToDashboard() {
    if (RouterManager* router = RouterManager::Instance())
        router->GoBack();
    else
        engine::Log::Warning("No router in the scene: the campaign consent cannot go back.");
    // Runs whether or not a router was found, so the agreement is withdrawn even when the screen
    // cannot go back.
    SetAgreement(false);
}

void CampaignConsent::OpenTermsAndConditions() {
    if (!engine::Services::UrlOpener().Open(termsAndConditionsUrl))
        engine::Log::Warning("The campaign's terms page was not opened.");
}

void CampaignConsent::JoinCampaign() {
    // The in-flight flag is needed besides the button: ticking the agreement again makes the
    // button interactable through SetAgreement even while a join is still waiting for its reply.
    // The flag belongs to the view, so it holds back a join of any campaign until that reply
    // comes.
    if (!campaignEntry || !agreedWithTerms || joinInFlight_) return;
    if (ui::Button* join = joinCampaign.Get()) join->interactable = false;
    const std::string id = campaignEntry->_id.value_or("");
    joinInFlight_ = true;
    // The reply can come after the view has been destroyed; the Ref then gives null and the reply
    // is dropped.
    engine::Ref<CampaignConsent> self(this);
    StartRoutine("PostJoinCampaign",
                 CampaignApiGateway::PostJoinCampaign(
                     id,
                     [self, id](Json::Ptr<CampaignApiGateway::ApiResponse> reply) {
                         if (CampaignConsent* view = self.Get())
                             view->OnJoined(id, reply ? reply->status.value_or("") : "");
                     },
                     [self, id](std::string error) {
                         if (CampaignConsent* view = self.Get()) view->OnJoinFailed(id, error);
                     }));
    RouterManager::GoToRoute(Routes::Home);
}

void CampaignConsent::OnJoined(const std::string& campaignId, const std::string& status) {
    // Both reply handlers clear the flag; if one did not, this view could never send another join.
    joinInFlight_ = false;
    // The back end names no value for success, so the status is only reported.
    engine::Log::Info("The join of campaign " + campaignId + " answered the status \"" + status +
                      "\"");
    SetAgreement(false);
    Faces::Ticker().QueueEnergyAnimation(campaignEntry ? campaignEntry->LightningEnergy : 0);
    // The feed may have removed the card since the consent screen was opened, in which case there
    // is no button left to disable.
    if (engine::Node* card = dashboardEntry.Get())
        if (auto* controller = card->GetComponent<CampaignEntryController>())
            controller->DisableJoin();
}

void CampaignConsent::OnJoinFailed(const std::string& campaignId, const std::string& error) {
    joinInFlight_ = false;
    engine::Log::Error("The join of campaign " + campaignId + " failed: " + error);
    // The player is home by now: tell them, and leave the card to join again.
    SetAgreement(false);
    CommonPopups::Show({.isErrorPopup = true});
}

// Only these three are named to the check, yet each use of a scene reference in the view tests for
// null, so a missing label or image is simply not drawn.
void CampaignConsent::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("campaignDescription", campaignDescription);
    check.Require("joinCampaign", joinCampaign);
    check.Require("checkMark", checkMark);
}

// ---- The route ----------------------------------------------------------------------

ui::Group* CampaignConsentRoute::ViewGroup() const {
    // Looked up afresh on each call, as is View, so no pointer into the scene is kept. Null means
    // the canvas or its group is missing, and the callers then skip the fade.
    engine::Node* view = campaignConsentCanvas.Get();
    return view ? view->GetComponent<ui::Group>() : nullptr;
}

CampaignConsent* CampaignConsentRoute::View() const {
    engine::Node* view = campaignConsentCanvas.Get();
    return view ? view->GetComponent<CampaignConsent>() : nullptr;
}

// Acts on the group of the route's own node, not on the canvas group that ViewGroup returns and
// the fades change.
void CampaignConsentRoute::SetTakesInput(bool on) {
    if (auto* own = GetNode().GetComponent<ui::Group>()) own->SetTakesInput(on);
}

void CampaignConsentRoute::Enter(RouteArgs parameters) {
    // The cast gives null both for no record and for one of another type. The screen is still
    // faded in and takes input; only OnInit is left out.
    auto campaign = std::dynamic_pointer_cast<CampaignParameters>(parameters);
    if (!campaign)
        engine::Log::Error("The campaign consent screen needs a CampaignParameters; not set up.");
    engine::Ref<CampaignConsentRoute> self(this);
    // Input is switched on, and the view set up, only once the fade has ended. Without a group to
    // fade, the same steps run at once.
    auto shown = [self, campaign] {
        CampaignConsentRoute* route = self.Get();
        if (!route) return;
        route->SetTakesInput(true);
        if (CampaignConsent* view = route->View(); view && campaign) view->OnInit(*campaign);
    };
    // Replacing lets a quick leave and return work on one group: the new fade takes over from the
    // one still running instead of both writing the alpha.
    if (ui::Group* group = ViewGroup())
        ui::Tweens::Fade(*group, 1, kFadeSeconds).Replacing().OnComplete(shown);
    else
        shown();
}

void CampaignConsentRoute::OnLeaving() {
    engine::Ref<CampaignConsentRoute> self(this);
    auto hidden = [self] {
        if (CampaignConsentRoute* route = self.Get()) route->SetTakesInput(false);
        // Outside the test on the route, so the current popup event is reset even when the route
        // has gone during the fade.
        if (PopupEventManager* events = PopupEventManager::Instance())
            events->SetCurrentEvent(PopupEvents::NoEvent);
    };
    if (ui::Group* group = ViewGroup())
        ui::Tweens::Fade(*group, 0, kFadeSeconds).Replacing().OnComplete(hidden);
    else
        hidden();
}

void CampaignConsentRoute::Leave(std::function<void()> onLeave) {
    // The dashboard is asked for before onLeave runs, and also when no onLeave was given.
    Faces::Game().UpdateDashboard();
    if (onLeave) onLeave();
}

}  // namespace Vornak
