/*
 * Fills a campaign's card in the feed and keeps its countdown running. OnInit and OnUpdate both go
 * through SetupFrom, which checks the record's kind, to SetupEntry, which stores the campaign and
 * redraws everything. The stored entry is then shared by the countdown routine and by
 * JoinCampaign, which passes it to the consent screen together with the card's own node. That
 * screen calls DisableJoin when a join has been answered.
 */
#include "feed/CampaignEntryController.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Wait.h"
#include "engine/ui/TextFormat.h"
#include "feed/CampaignConsentRoute.h"
#include "feed/CountdownText.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Entries::CampaignEntry;

namespace {

void SetText(const engine::Ref<ui::Text>& text, const std::string& value) {
    if (ui::Text* t = text.Get()) t->SetText(value);
}

std::string UpperTerm(std::string_view term) {
    return ui::TextFormat::ToUpperInvariant(LanguageManager::GetTranslation(term));
}

}  // namespace

std::string CampaignEntryController::TimeToFinishText(std::int64_t ticksLeft) {
    // Zero counts as ended, so CountdownText is given only positive times.
    return ticksLeft > 0 ? CountdownText(ticksLeft) : kEnded;
}

void CampaignEntryController::OnInit(EntryPtr e) {
    FeedEntry::OnInit(e);
    SetupFrom(e);
}

void CampaignEntryController::OnUpdate(EntryPtr e) {
    FeedEntry::OnUpdate(e);
    SetupFrom(e);
}

void CampaignEntryController::SetupFrom(const EntryPtr& e) {
    // A null record fails the cast too, and is logged in the same way.
    if (auto campaign = std::dynamic_pointer_cast<CampaignEntry>(e))
        SetupEntry(std::move(campaign));
    else
        engine::Log::Error("The campaign card was given a record that is not a campaign.");
}

void CampaignEntryController::SetupEntry(CampaignPtr campaignEntry) {
    if (!campaignEntry) return;
    entry = std::move(campaignEntry);
    if (ImageLoader* sponsor = img_sponsor.Get())
        sponsor->LoadImage(entry->SponsorIconUrl.value_or(""));
    if (ImageLoader* description = img_description.Get())
        description->LoadImage(entry->DescriptionImageUrl.value_or(""));
    SetText(t_Activities, UpperTerm("(campaign)Activities"));
    SetText(t_ActivitiesNumber, std::to_string(entry->Entries ? entry->Entries->size() : 0));
    SetText(t_CampaignEndsIn, UpperTerm("(campaign)CampaignEndsIn"));
    // One countdown per card: an update restarts it.
    StopRoutine(countdown_);
    countdown_ = StartRoutine("Countdown", Countdown());
    SetText(t_Lightning, std::to_string(entry->LightningEnergy));
    SetText(t_Join, UpperTerm("(campaign)Join"));
}

engine::Routine CampaignEntryController::Countdown() {
    while (true) {
        // Drawn before the first wait, so the card does not spend a second without its time. The
        // loop has no exit: it goes on after the end, writing the ended text, until the routine is
        // stopped.
        SetTimeToFinish();
        co_await engine::Wait::Seconds(kCountdownSeconds);
    }
}

void CampaignEntryController::SetTimeToFinish() {
    if (!entry) return;
    // Worked out from the clock each time rather than by subtracting a second, so late or missed
    // ticks do not add up to an error.
    SetText(t_TimeToFinish, TimeToFinishText(TicksUntil(entry->EndDate, GetRuntime().UtcNow())));
}

void CampaignEntryController::JoinCampaign() {
    if (!entry) return;
    auto parameters = std::make_shared<CampaignParameters>();
    parameters->entry = entry;
    // Lets the consent view find this card again when the reply comes, without keeping the card
    // alive.
    parameters->dashboardEntry = engine::Ref<engine::Node>(&GetNode());
    RouterManager::GoToRoute(Routes::CampaignConsent, std::move(parameters));
}

void CampaignEntryController::DisableJoin() {
    // SetupEntry does not switch the button back on, so an update of the same card leaves it
    // disabled.
    if (ui::Button* button = joinButton.Get()) button->interactable = false;
}

void CampaignEntryController::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("t_TimeToFinish", t_TimeToFinish);
    check.Require("joinButton", joinButton);
}

}  // namespace Vornak
