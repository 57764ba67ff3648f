/*
 * Lets a guest pick a name and a favourite team, or enter without either. Enter resets the route's
 * state and requests the teams; the reply passes through FillTeams to a builder that loads the
 * dropdown, and OnTeamListFinished then opens it for choosing. The typed name and the chosen team
 * together decide CanSave, which drives both the save colour and whether OnSave sends. OnSave and
 * OnGuestEntry raise the loading overlay and go to Home on success. Callbacks that need the route
 * hold a Ref and test it.
 */
#include "accounts/SetupNameRoute.h"

#include "accounts/AuthenticationFlowManager.h"
#include "backend/entities/AuthenticationPackage.h"
#include "backend/gateway/DashboardApiGateway.h"
#include "backend/gateway/RegistrationApiGateway.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/FailedRequest.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Gateway::DashboardApiGateway;
using Gateway::RegistrationApiGateway;

namespace {

// The push id, or null while there is none (so the back end keeps its own).
Json::Text PushId() {
    engine::Preferences& prefs = *engine::Preferences::Current();
    if (!prefs.HasKey(SetupNameRoute::kPushIdKey)) return std::nullopt;
    return prefs.GetString(SetupNameRoute::kPushIdKey, "");
}

}  // namespace

void SetupNameRoute::RequiredReferences(engine::ReferenceCheck& c) const {
    c.Require("nameText", nameText);
    c.Require("nameField", nameField);
    c.Require("favouriteTeamText", favouriteTeamText);
    c.Require("favouriteTeamDropdown", favouriteTeamDropdown);
    c.Require("saveText", saveText);
    c.Require("loginText", loginText);
    c.Require("guestText", guestText);
    c.Require("imageToBeReplacedByFavComp", imageToBeReplacedByFavComp);
}

void SetupNameRoute::OnStarted() {
    // A group set in the scene wins; the node's own is the fallback. Host is called for its
    // effect, so that the routine runner exists before the first team list.
    if (!setupNameCanvasGroup)
        if (auto* group = GetComponent<ui::Group>()) setupNameCanvasGroup = engine::Ref(group);
    Host();
}

CoroutineManager& SetupNameRoute::Host() {
    if (!coroutine_) {
        // Prefers a manager already in the runtime and adds one to this node only when none is
        // found. The result is cached, and looked up again if the Ref has gone empty.
        CoroutineManager* found = GetRuntime().FindFirst<CoroutineManager>();
        coroutine_ = engine::Ref(found ? found : &GetNode().AddComponent<CoroutineManager>());
    }
    return *coroutine_;
}

void SetupNameRoute::Enter(RouteArgs obj) {
    // The old builder goes and the ready flag drops before the dropdown is touched, so
    // OnFavouriteTeamSelect ignores any change event from the edits below.
    teamList_.reset();
    teamListReady_ = false;
    if (ui::Dropdown* dropdown = favouriteTeamDropdown.Get()) {
        dropdown->ClearOptions();
        dropdown->AddOptions(
            std::vector<std::string>{LanguageManager::GetLocalTranslation("Loading")});
        dropdown->SetValueWithoutNotify(0);
        dropdown->interactable = false;
    }
    loadedCompetitors = 0;
    favouriteCompetitor = nullptr;
    isGoingToLogin = false;
    auto setText = [](const engine::Ref<ui::Text>& text, const char* term) {
        if (ui::Text* view = text.Get()) view->SetText(LanguageManager::GetTranslation(term));
    };
    setText(nameText, "(SetupNameCanvas)Name");
    setText(favouriteTeamText, "(SetupNameCanvas)FavouriteTeam");
    setText(saveText, "(SetupNameCanvas)Save");
    setText(loginText, "(SetupNameCanvas)Login");
    setText(guestText, "(SetupNameCanvas)EnterAsGuest");
    if (ui::Text* save = saveText.Get()) save->color = disabledButtonColor;
    AppStatusManager::SetLoadingShown(false);
    // Arguments of another type, or none, leave the earlier parameters in place.
    if (auto kept = std::dynamic_pointer_cast<SetupRouteParameters>(obj)) parameters = kept;
    RequestCompetitors();
    if (ui::Group* group = setupNameCanvasGroup.Get()) {
        ui::Tweens::Fade(*group, 1, kFade).Replacing().OnComplete([self = engine::Ref(this)] {
            if (ui::Group* shown = self ? self->setupNameCanvasGroup.Get() : nullptr)
                shown->SetTakesInput(true);
        });
    }
}

void SetupNameRoute::RequestCompetitors() {
    // Stopped first, so a retry or a new Enter does not leave two requests filling the same
    // dropdown.
    StopRoutine("GetSelectableCompetitors");
    engine::Ref<SetupNameRoute> self(this);
    StartRoutine("GetSelectableCompetitors",
                 RegistrationApiGateway::GetSelectableCompetitors(
                     [self](Json::List<CompetitorPtr> competitors) {
                         if (self)
                             self->FillTeams(competitors.value_or(std::vector<CompetitorPtr>{}));
                     },
                     [self](std::string error) {
                         // The report is given a way to ask again, which starts a fresh request
                         // through RequestCompetitors.
                         FailedRequest::Report("GetSelectableCompetitors", error, [self] {
                             if (self) self->RequestCompetitors();
                         });
                     }));
}

void SetupNameRoute::FillTeams(std::vector<CompetitorPtr> competitors) {
    ui::Dropdown* dropdown = favouriteTeamDropdown.Get();
    if (!dropdown) return;
    // Kept in the member as well as handed to the builder, because OnFavouriteTeamSelect later
    // looks the chosen name up in it.
    selectableForFavouriteCompetitors = std::move(competitors);
    teamList_ = std::make_unique<FavoriteTeamDropdownManager>(selectableForFavouriteCompetitors,
                                                              *dropdown, Host());
    teamList_->placeholderPicture = placeholderTeamPicture;
    teamList_->Setup([self = engine::Ref(this)](ui::Dropdown& list) {
        if (self) self->OnTeamListFinished(list);
    });
}

void SetupNameRoute::OnTeamListFinished(ui::Dropdown& dropdown) {
    if (teamList_) loadedCompetitors = teamList_->LoadedCompetitors();
    std::vector<ui::DropdownOption> options = dropdown.Options();
    // The prompt takes index 0 and moves the teams up by one: with teams A and B the list is
    // prompt, A, B, so value 2 is B and value 0 means no choice.
    options.insert(options.begin(),
                   {LanguageManager::GetLocalTranslation("(SetupNameCanvas)ChooseFavouriteTeam"),
                    placeholderTeamPicture});
    dropdown.SetOptions(std::move(options));
    dropdown.SetValueWithoutNotify(0);
    dropdown.interactable = true;
    dropdown.RefreshShownValue();
    // Raised only after the options and the value are in place, so that setting them does not
    // count as a choice.
    teamListReady_ = true;
    if (ui::Image* picture = imageToBeReplacedByFavComp.Get())
        picture->sprite = placeholderTeamPicture;
}

std::string SetupNameRoute::Name() const {
    const ui::InputField* field = nameField.Get();
    return field ? field->GetText() : std::string();
}

bool SetupNameRoute::CanSave() const {
    return !Name().empty() && favouriteCompetitor != nullptr;
}

void SetupNameRoute::SetSaveColor() {
    if (ui::Text* save = saveText.Get())
        save->color = CanSave() ? activeButtonColor : disabledButtonColor;
}

void SetupNameRoute::OnNameChange() {
    SetSaveColor();
}

void SetupNameRoute::OnFavouriteTeamSelect() {
    // The list changes under its builder while it loads; only a choice counts.
    if (!teamListReady_) return;
    ui::Dropdown* dropdown = favouriteTeamDropdown.Get();
    if (!dropdown) return;
    // Cleared first, so picking the prompt, or a text that matches no team, undoes an earlier
    // choice.
    favouriteCompetitor = nullptr;
    int index = dropdown->Value();
    const auto& options = dropdown->Options();
    if (index > 0 && index < static_cast<int>(options.size())) {
        for (const CompetitorPtr& team : selectableForFavouriteCompetitors) {
            // Teams are matched by the shown name, not by index, so the prompt's shift and the
            // builder's order do not matter. The first match ends the search.
            if (team && team->Name.value_or("") == options[static_cast<std::size_t>(index)].text) {
                favouriteCompetitor = team;
                break;
            }
        }
    }
    FlipTeamPicture();
    SetSaveColor();
}

void SetupNameRoute::FlipTeamPicture() {
    ui::Image* picture = imageToBeReplacedByFavComp.Get();
    ui::Dropdown* dropdown = favouriteTeamDropdown.Get();
    if (!picture || !dropdown) return;
    std::shared_ptr<engine::Sprite> shown = placeholderTeamPicture;
    int index = dropdown->Value();
    if (index >= 0 && index < static_cast<int>(dropdown->Options().size()))
        if (auto image = dropdown->Options()[static_cast<std::size_t>(index)].image) shown = image;

    ui::Tween::Kill(*picture, "flip");
    ui::Rect& rect = ui::RectOf(picture->GetNode());
    // A flip cut short can leave the picture turned, so the rotation goes back to zero before the
    // new one starts.
    rect.localRotation = {};
    // Four equal legs turn the picture to 180 degrees and back twice; the sprite changes after the
    // second, halfway through the total of 4 * kFlipLeg. The callback holds `shown` by value, so a
    // later change of the options does not affect it.
    ui::MakeSequence()
        .Append(ui::Tweens::Rotate(rect, {0, 180, 0}, kFlipLeg))
        .Append(ui::Tweens::Rotate(rect, {0, 0, 0}, kFlipLeg))
        .AppendCallback([image = engine::Ref(picture), shown] {
            if (image) image->sprite = shown;
        })
        .Append(ui::Tweens::Rotate(rect, {0, 180, 0}, kFlipLeg))
        .Append(ui::Tweens::Rotate(rect, {0, 0, 0}, kFlipLeg))
        .Target(*picture)
        .Property("flip");
}

void SetupNameRoute::OnSave() {
    // SetSaveColor only recolours the text, so this test is what stops an incomplete form from
    // being sent.
    if (!CanSave()) return;
    AppStatusManager::SetLoadingShown(true);
    Api::Registration::UpdatePlayerPackage package;
    auto dashboard = DashboardManager::CurrentDashboard();
    package.dashboardId = dashboard ? dashboard->_id : Json::Text();
    package.setupAsNamedGuest = true;
    package.player = std::make_shared<Api::Registration::UpdatePlayerPackage::PlayerData>();
    package.player->Name = Name();
    package.player->FavoriteCompetitor = favouriteCompetitor;
    package.player->OneSignalAppId = PushId();
    // Shared by a failed request and a reply without a dashboard; in both cases SetDashboard is
    // not called and the route stays.
    auto failed = [](const std::string& error) {
        engine::Log::Error("User not saved: " + error);
        FailedRequest::Report("PostUpdatePlayer", error);
    };
    StartRoutine("PostUpdatePlayer", RegistrationApiGateway::PostUpdatePlayer(
                                         std::move(package),
                                         [failed](Json::Ptr<Entities::Dashboard> saved) {
                                             if (!saved)
                                                 return failed("The reply carried no dashboard");
                                             // Set before the route changes, so that Home opens
                                             // with the saved dashboard in place.
                                             DashboardManager::SetDashboard(std::move(saved));
                                             RouterManager::GoToRoute(Routes::Home);
                                             // Nothing on the way home releases it otherwise.
                                             AppStatusManager::SetLoadingShown(false);
                                         },
                                         failed));
}

void SetupNameRoute::OnGuestEntry() {
    AppStatusManager::SetLoadingShown(true);
    // Needs neither name nor team. A missing push id goes as an empty text here, while OnSave
    // sends it as null.
    StartRoutine("EnterAsUnnamedGuest", DashboardApiGateway::EnterAsUnnamedGuest(
                                            PushId().value_or(""),
                                            [](Json::Text) {
                                                RouterManager::GoToRoute(Routes::Home);
                                                AppStatusManager::SetLoadingShown(false);
                                            },
                                            [](std::string error) {
                                                FailedRequest::Report("EnterAsUnnamedGuest", error);
                                            }));
}

void SetupNameRoute::OnLeaving() {
    ui::Group* group = setupNameCanvasGroup.Get();
    if (!group) return;
    ui::Tweens::Fade(*group, 0, kFade).Replacing().OnComplete([self = engine::Ref(this)] {
        if (ui::Group* hidden = self ? self->setupNameCanvasGroup.Get() : nullptr)
            hidden->SetTakesInput(false);
    });
}

// Does not wait for the fade of OnLeaving. onLeave runs whether or not the player is going to the
// login, after the AskAgeOrGreet call if there is one. It must not be empty, since calling an
// empty std::function throws.
void SetupNameRoute::Leave(std::function<void()> onLeave) {
    if (!isGoingToLogin) AuthenticationFlowManager::AskAgeOrGreet();
    onLeave();
}

}  // namespace Vornak
