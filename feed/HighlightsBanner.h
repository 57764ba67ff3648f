#pragma once
// The highlight card: a banner picture with a tag naming its kind. A tap
// follows its link: an in-app route or a league code, a video played in the
// banner (and taken to "/FullScreen" on request), or a web page opened
// outside. One banner under a parent plays at a time, and the music is
// turned down while one does. Main thread only.
#include <memory>
#include <string>

#include "backend/entities/Entry.h"
#include "backend/images/ImageLoader.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/devices/VideoPlayer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "feed/FeedEntry.h"

namespace Vornak {

class HighlightsBanner : public FeedEntry {
public:
    static constexpr float kMusicVolume = 0.3f;
    static constexpr const char* kHolderName = "FullScreen Holder";
    // The band of screen heights in which the content is shown.
    static constexpr float kVisibleBelow = -180, kVisibleAbove = 50;

    // ---- set in the template
    engine::Ref<ImageLoader> bannerImageLoader;
    engine::Ref<engine::ui::Rect> trans;
    engine::Ref<engine::Node> internalContent;
    engine::Ref<engine::ui::RawImage> VideoImage;
    engine::Ref<engine::Node> PlayImage, PauseImage;
    engine::Ref<engine::ui::Button> fullscreenButton;
    engine::Ref<engine::ui::Rect> HighlightTag;
    engine::Ref<engine::ui::Text> HighlightTagText;
    float DefaultHighlightTagX = 0, OutOfScreenHighlightTagX = 0;

    // ---- state
    std::string highlightID, thisImageURL, thisSiteURL;
    bool CanClickLink = true;
    bool fullScreenActive = false;
    engine::Ref<engine::Node> videoprefab;
    std::shared_ptr<Entities::Entries::HighlightEntry> _localEntry;

    void OnInit(EntryPtr entry) override;
    void OnUpdate(EntryPtr entry) override;
    void StartAnimationSequence() override { GoToLink(); }
    void OnExit() override;
    void SetEntryStatus(bool status) override { CanClickLink = status; }

    void PauseVideo(bool forcePause);
    void FullScreenMode();
    void GoToLink();
    bool IsVideoHighlight() const;
    bool IsLeagueHighlight() const;
    bool IsVideoPlaying() const;

    engine::VideoPlayer* Player() const { return player_.get(); }

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void SetTagText();
    void SetTag(bool out);
    void LoadVideo();
    void FollowInAppLink();
    engine::Routine GetLeague(std::string code);
    void ShowPlaying(bool playing);
    // Every other banner under the same parent whose video plays is paused.
    void PauseSiblings();
    void PlaceContent(engine::Node& parent, bool masked);
    // Space's debug turn of the video image.
    void TurnVideoImage();

    std::unique_ptr<engine::VideoPlayer> player_;
};

// Fades the music to `volume` over `seconds`, only when the preference
// "Music" is 1; otherwise the volume is never touched.
void TurnMusic(float volume, double seconds);

}  // namespace Vornak
