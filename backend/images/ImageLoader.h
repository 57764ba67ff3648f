#pragma once
// The view of one remote picture, on the picture's own node. LoadImage shows
// an address from this view's memory map, else from the disk copy, else
// downloads it (no token is sent), keeps the copy and shows it. The latest
// LoadImage with an address wins: it stops a download still running. An empty
// address, a failed download, an empty body and bytes that are not a picture
// (or are larger than ImageCache::kLimits) show `defaultTexture`. Only http and
// https addresses are fetched. Main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/media/Texture.h"

namespace Vornak {

class ImageLoader : public engine::Component {
public:
    // Show on the node's Image as a sprite instead of on its RawImage.
    bool convertToSprite = false;
    // Never change what is shown; downloads and disk copies still happen.
    bool downloadOnly = false;
    std::shared_ptr<engine::Texture> defaultTexture;
    // Shown while the picture is hidden for a download (optional).
    engine::Ref<engine::Node> loadingRing;
    // Loaded when the view is enabled before it has shown anything.
    std::string UrlToLoad;
    bool testing = false;

    void LoadImage(const std::string& url, bool bypassUrlFormatting = false,
                   bool alwaysDownload = false);
    // True while the showing component is enabled: from a picture set until hidden for a download.
    bool IsLoaded() const;

    // Downloads a texture and hands it to `onLoad`; no memory map, no disk copy.
    // Run it as a routine of the caller. A refused address, a failed download
    // or bytes that are not a picture call `onFailure` instead (when given).
    static engine::Routine DownloadImage(
        std::string MediaUrl, std::function<void(std::shared_ptr<engine::Texture>)> onLoad);
    static engine::Routine DownloadImage(
        std::string MediaUrl, std::function<void(std::shared_ptr<engine::Texture>)> onLoad,
        std::function<void()> onFailure);

    // The pictures this view downloaded, by address.
    const std::map<std::string, std::shared_ptr<engine::Texture>>& CacheInRam() const {
        return CacheInRam_;
    }
    bool Defined() const { return _defined; }

protected:
    void OnEnabled() override;

private:
    engine::Routine Download(std::string url, bool forceDownload);
    void TurnOffImage();
    void SetTexture(const std::shared_ptr<engine::Texture>& texture);

    std::map<std::string, std::shared_ptr<engine::Texture>> CacheInRam_;
    engine::RoutineHandle downloadCoroutine;
    bool _defined = false;
};

}  // namespace Vornak
