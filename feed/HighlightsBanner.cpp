/*
 * Runs a highlight card, whose tap plays a video, follows an in-app link or opens a web address,
 * as thisSiteURL decides at that moment. OnInit and OnUpdate keep that link and the picture's
 * address in step with the entry. LoadVideo and PauseVideo drive the card's one player together
 * with the icons, the sliding tag and the music volume. FullScreenMode moves internalContent
 * between the card and the full-screen holder, and fullScreenActive tells OnExit and OnFrame to
 * leave it alone meanwhile.
 */
#include "feed/HighlightsBanner.h"

#include <utility>

#include "backend/entities/League.h"
#include "backend/gateway/ProfileApiGateway.h"
#include "backend/support/BuildSettings.h"
#include "engine/KeyPresses.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/devices/Services.h"
#include "engine/net/AddressRule.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "feed/HighlightLinks.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/Faces.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/AudioSingleton.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Entries::HighlightEntry;

namespace {

constexpr double kTagSeconds = 0.5, kToFullScreenSeconds = 0.3, kFromFullScreenSeconds = 0.75;

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// One music fade at a time, whichever banner asks: a later one replaces it.
const engine::Object* MusicOwner() {
    return AudioSingleton::Instance();
}

}  // namespace

void TurnMusic(float volume, double seconds) {
    auto prefs = engine::Preferences::Current();
    // The volume is touched only when the stored "Music" setting is 1; a missing setting counts as
    // off.
    if (!prefs || !prefs->HasKey("Music") || prefs->GetInt("Music", 0) != 1) return;
    // With no audio object to own a fade, the volume jumps straight to its target.
    if (const engine::Object* owner = MusicOwner())
        ui::Tweens::MusicVolume(*owner, volume, seconds).Replacing();
    else
        engine::Services::Audio().SetMusicVolume(volume);
}

void HighlightsBanner::OnCreated() {
    // May give no player, so the other methods test player_ before using it.
    player_ = engine::Services::CreateVideoPlayer();
}

void HighlightsBanner::OnDestroyed() {
    player_.reset();
    // Still needed: the base releases the home's input and destroys the card.
    FeedEntry::OnDestroyed();
}

void HighlightsBanner::OnInit(EntryPtr entry) {
    // Passed on as a copy because the cast below needs it too. Afterwards LocalEntry and
    // _localEntry point to the same object.
    FeedEntry::OnInit(entry);
    _localEntry = std::dynamic_pointer_cast<HighlightEntry>(entry);
    if (!_localEntry) {
        engine::Log::Error("A highlight card was given an entry of another kind.");
        return;
    }
    highlightID = _localEntry->_id.value_or("");
    thisImageURL = _localEntry->ImageUrl.value_or("");
    thisSiteURL = _localEntry->LinkUrl.value_or("");
    if (bannerImageLoader) bannerImageLoader->LoadImage(thisImageURL);
    if (player_) player_->SetAccessToken(BuildSettings::Get().VideoToken);
    SetTagText();
    // May come up empty here; FullScreenMode looks again when it needs the holder.
    if (HasNode()) videoprefab = engine::Ref(GetRuntime().Find(kHolderName, true));
}

void HighlightsBanner::SetTagText() {
    if (!HighlightTagText) return;
    const char* term = IsVideoHighlight() ? "Video" : IsLeagueHighlight() ? "Liga" : "Highlights";
    HighlightTagText->SetText(LanguageManager::GetTranslation(term));
}

void HighlightsBanner::OnUpdate(EntryPtr entry) {
    auto newer = std::dynamic_pointer_cast<HighlightEntry>(entry);
    // Changes are written into the held entry field by field, so LocalEntry shows them too. Being
    // given that same object again finds no difference and changes nothing.
    if (!newer || !_localEntry) return;
    if (newer->Position != _localEntry->Position) _localEntry->Position = newer->Position;
    if (newer->ImageUrl != _localEntry->ImageUrl) {
        _localEntry->ImageUrl = newer->ImageUrl;
        thisImageURL = newer->ImageUrl.value_or("");
        if (bannerImageLoader) bannerImageLoader->LoadImage(thisImageURL);
        engine::Log::Info("Updating highlight image.");
    }
    if (newer->LinkUrl != _localEntry->LinkUrl) {
        _localEntry->LinkUrl = newer->LinkUrl;
        thisSiteURL = newer->LinkUrl.value_or("");
        PauseVideo(false);
        if (ui::Text* tag = HighlightTagText.Get()) {
            engine::Ref<HighlightsBanner> self(this);
            // The text is swapped while the tag is invisible: half a second out, the new text,
            // half a second in. The card may go during the fade, hence the test of self.
            ui::Tweens::Fade(*tag, 0, kTagSeconds).Replacing().OnComplete([self] {
                if (!self) return;
                self->SetTagText();
                if (ui::Text* t = self->HighlightTagText.Get())
                    ui::Tweens::Fade(*t, 1, kTagSeconds).Replacing();
            });
        }
        engine::Log::Info("Updating url to " + engine::LoggableAddress(thisSiteURL));
    }
}

bool HighlightsBanner::IsVideoHighlight() const {
    return HighlightLinks::IsVideoLink(thisSiteURL, BuildSettings::Get().VideoHost);
}

bool HighlightsBanner::IsLeagueHighlight() const {
    // True for any in-app link, whether or not it leads to a league; FollowInAppLink tells them
    // apart by the route.
    return HighlightLinks::IsInAppLink(thisSiteURL);
}

bool HighlightsBanner::IsVideoPlaying() const {
    return player_ && player_->IsPlaying();
}

// ---- Links -----------------------------------------------------------------------

void HighlightsBanner::GoToLink() {
    if (!CanClickLink) return;
    if (IsLeagueHighlight()) {
        // The overlay goes up before the link is followed, and each path through FollowInAppLink
        // or GetLeague takes it down again.
        AppStatusManager::SetLoadingShown(true);
        FollowInAppLink();
        return;
    }
    if (IsVideoHighlight()) {
        LoadVideo();
        return;
    }
    if (auto* audio = AudioSingleton::Instance()) audio->PlayClick();
    // The opener refuses (and logs) anything but http and https.
    engine::Services::UrlOpener().Open(thisSiteURL);
}

// A league route needs a named player and a code, which GetLeague then looks up. Other routes open
// only if MayOpen lists them; the rest are logged and the player stays where they are.
void HighlightsBanner::FollowInAppLink() {
    const std::string route = HighlightLinks::RouteOf(thisSiteURL);
    if (HighlightLinks::IsLeagueRoute(route)) {
        if (DashboardManager::IsPlayerUnnamedGuest()) {
            Faces::Guide().ShowConciergeOnBlockedActivity(
                [] { Faces::Game().EnableRegistrationScreen(); }, "default", false);
        } else if (auto code = HighlightLinks::LeagueCodeOf(thisSiteURL)) {
            StartRoutine("GetLeague", GetLeague(*code));
            return;  // the overlay stays until the reply
        } else {
            engine::Log::Warning("Highlight " + highlightID + ": its league link has no code.");
        }
    } else if (HighlightLinks::MayOpen(route)) {
        RouterManager::GoToRoute(route);
    } else {
        engine::Log::Warning("Highlight " + highlightID + ": a link may not open the route " +
                             engine::LoggableAddress(route) + ".");
    }
    AppStatusManager::SetLoadingShown(false);
}

// The code is taken by value because the routine outlives the caller's copy, which ends when
// FollowInAppLink returns.
engine::Routine HighlightsBanner::GetLeague(std::string code) {
    Json::Ptr<Entities::Abstraction::Content> content;
    bool answered = false;
    // The callbacks write to locals by reference; these live in the routine's frame, which stays
    // alive while it is suspended on the request.
    auto request = Gateway::ProfileApiGateway::GetContentFromCode(
        code,
        [&](Json::Ptr<Entities::Abstraction::Content> c) {
            content = std::move(c);
            answered = true;
        },
        [&](std::string error) {
            engine::Log::Error("Highlight " + highlightID + ": the league code failed: " + error);
        });
    co_await request;
    if (answered) {
        // Content that is not a league leads nowhere; the overlay just comes down.
        if (auto league = std::dynamic_pointer_cast<Entities::League>(content)) {
            // A participant goes straight to the details, anyone else to the consent screen first,
            // which is told to return to the home.
            if (league->IsParticipating) {
                auto parameters = std::make_shared<LeagueDetailsParameters>();
                parameters->League = league;
                RouterManager::GoToRoute(Routes::LeagueDetails, parameters);
            } else {
                auto parameters = std::make_shared<LeagueOptinParameters>();
                parameters->League = league;
                parameters->CameFromLeagueScreen = false;
                parameters->ReturnToHome = true;
                RouterManager::GoToRoute(Routes::LeagueConsent, parameters);
            }
        }
    }
    // Reached after a failed request as well, so an error does not leave the overlay up.
    AppStatusManager::SetLoadingShown(false);
}

// ---- Video -----------------------------------------------------------------------

void HighlightsBanner::ShowPlaying(bool playing) {
    SetShown(PlayImage, !playing);
    SetShown(PauseImage, playing);
}

void HighlightsBanner::PauseSiblings() {
    // Siblings are found through the shared parent node, so banners under another parent are not
    // reached.
    engine::Node* parent = HasNode() ? GetNode().Parent() : nullptr;
    if (!parent) return;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i)
        if (auto* banner = parent->Child(i).GetComponent<HighlightsBanner>())
            if (banner->IsVideoPlaying()) banner->PauseVideo(true);
}

void HighlightsBanner::LoadVideo() {
    PauseSiblings();
    // Follows PauseSiblings because each pause there raises the shared music volume; this later
    // fade replaces theirs and the music ends silent.
    TurnMusic(0, 1);
    ShowPlaying(true);
    if (IsVideoPlaying()) {
        ShowPlaying(false);
        PauseVideo(false);
        TurnMusic(kMusicVolume, 1);
        return;
    }
    SetTag(true);
    if (fullscreenButton) fullscreenButton->GetNode().SetActive(true);
    if (!player_) return;
    player_->Load(thisSiteURL);
    player_->Play();
}

// Works as a toggle despite its name: a playing video is paused, and a stopped one resumes unless
// forcePause is set. With forcePause the tag, the icons and the music return to their resting
// state even if nothing was playing.
void HighlightsBanner::PauseVideo(bool forcePause) {
    if (IsVideoPlaying() || forcePause) {
        TurnMusic(kMusicVolume, 0.5);
        SetTag(false);
        if (player_) player_->Pause();
        ShowPlaying(false);
        return;
    }
    PauseSiblings();
    if (!IsVideoHighlight()) return;
    // A video whose metadata is not loaded cannot resume, so StartAnimationSequence takes over and
    // the tag and the music stay as they are.
    if (!player_ || !player_->IsMetadataLoaded()) {
        StartAnimationSequence();
        return;
    }
    SetTag(true);
    player_->Play();
    ShowPlaying(true);
    // Comes after PauseSiblings for the same reason as in LoadVideo: the last fade asked for
    // decides the volume.
    TurnMusic(0, 0.5);
}

void HighlightsBanner::SetTag(bool out) {
    if (ui::Rect* tag = HighlightTag.Get())
        ui::Tweens::AnchorX(*tag, out ? OutOfScreenHighlightTagX : DefaultHighlightTagX,
                            kTagSeconds)
            .Replacing();
}

void HighlightsBanner::OnExit() {
    // A video in full screen keeps playing when the card is told to exit.
    if (IsVideoPlaying() && !fullScreenActive) {
        PauseVideo(false);
        TurnMusic(kMusicVolume, 1);
    }
}

// ---- Full screen -----------------------------------------------------------------

void HighlightsBanner::PlaceContent(engine::Node& parent, bool masked) {
    // The caller must have checked internalContent, which is used here untested.
    engine::Node& content = *internalContent;
    content.SetParent(&parent);
    if (auto* mask = content.GetComponent<ui::Mask>()) mask->SetEnabled(masked);
    ui::Rect& rect = ui::RectOf(content);
    // Anchors at opposite corners with no offset and no extra size make the content fill its new
    // parent, whatever that parent's size.
    rect.lowAnchor = ui::Vec2{0, 0};
    rect.highAnchor = ui::Vec2{1, 1};
    rect.anchorOffset = ui::Vec2{0, 0};
    rect.extraSize = ui::Vec2{0, 0};
}

void HighlightsBanner::FullScreenMode() {
    auto* router = RouterManager::Instance();
    if (!router || !internalContent) return;
    // The current route decides the direction: from the home into full screen, from full screen
    // back, and from any other route nothing happens.
    if (router->IsCurrentRoute(Routes::Home)) {
        if (!videoprefab) videoprefab = engine::Ref(GetRuntime().Find(kHolderName, true));
        if (!videoprefab) {
            engine::Log::Error("No \"" + std::string(kHolderName) + "\": no full screen.");
            return;
        }
        // Set before the route changes, so an OnExit during the change does not pause the video.
        fullScreenActive = true;
        PlaceContent(*videoprefab, false);
        ui::Tweens::Scale(ui::RectOf(*internalContent), 1.f, kToFullScreenSeconds).Replacing();
        router->GoTo(Routes::FullScreen);
    } else if (router->IsCurrentRoute(Routes::FullScreen)) {
        fullScreenActive = false;
        PlaceContent(GetNode(), true);
        ui::Rect& rect = ui::RectOf(*internalContent);
        // Clears whatever rotation the content has, so that it sits upright in the card again.
        rect.localRotation = ui::Vec3{0, 0, 0};
        ui::Tweens::Scale(rect, 1.f, kFromFullScreenSeconds).Replacing();
        router->GoTo(Routes::Home);
    }
}

// ---- Each frame ------------------------------------------------------------------

void HighlightsBanner::TurnVideoImage() {
    ui::RawImage* image = VideoImage.Get();
    if (!image) return;
    // Edges inset by one unit at the left and the top, then a quarter turn.
    ui::Rect& rect = ui::RectOf(image->GetNode());
    rect.extraSize = ui::Vec2{-1, -1};
    rect.anchorOffset = ui::Vec2{0.5f, -0.5f};
    ui::Vec3 turn = rect.localRotation;
    // Adds to the present rotation, so four calls make a full turn.
    turn.z += 90;
    rect.localRotation = turn;
}

void HighlightsBanner::OnFrame() {
#ifndef NDEBUG
    // A debug aid only: on a desktop Space is too common a key to ship.
    if (engine::KeyPresses::WentDown(GetRuntime(), "Space")) TurnVideoImage();
#endif
    if (player_) {
        // Runs even while the card is out of view or in full screen, since the early return comes
        // further down.
        player_->Pump();
        if (ui::RawImage* image = VideoImage.Get())
            if (auto output = player_->Output(); output && image->texture.Get() != output) {
                image->texture = output;
                // Without a frame the image would draw a blank quad over the picture.
                image->SetEnabled(true);
            }
    }
    ui::Rect* rect = trans.Get();
    // In full screen the content sits under the holder, so the card's own position says nothing
    // about whether it is seen.
    if (!rect || !internalContent || fullScreenActive) return;
    // Climbs to the topmost ancestor that has a rect and takes that as the screen.
    ui::Rect* screen = rect;
    for (engine::Node* n = rect->GetNode().Parent(); n; n = n->Parent())
        if (ui::Rect* r = ui::FindRect(*n)) screen = r;
    const ui::Bounds area = screen->WorldRect();
    // Converts world distances to the screen's own units. With a world height of 960 for 1920
    // units, perUnit is 0.5 and a distance of 480 becomes 960. A screen of no height uses 1 and
    // avoids a division by zero.
    const float perUnit = screen->Height() > 0 ? area.height / screen->Height() : 1;
    const float y = (rect->WorldPosition().y - area.y) / perUnit;
    const bool inView = y > kVisibleBelow && y < screen->Height() + kVisibleAbove;
    // Acts only when the state changes, not on each frame. A picture that has not loaded gets
    // another try whenever the card comes back into view.
    if (inView && !internalContent->ActiveSelf()) {
        internalContent->SetActive(true);
        if (bannerImageLoader && !bannerImageLoader->IsLoaded())
            bannerImageLoader->LoadImage(thisImageURL);
    } else if (!inView && internalContent->ActiveSelf()) {
        internalContent->SetActive(false);
    }
}

}  // namespace Vornak
