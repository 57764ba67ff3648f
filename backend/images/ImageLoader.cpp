/*
 * Shows a remote picture on a UI node, taking it from memory, from disk or from the network.
 * LoadImage tries the sources in that order and starts the Download routine when it must fetch;
 * SetTexture then ends the wait by showing the result or the default picture. TurnOffImage and
 * SetTexture are a pair: one hides the component and shows the ring, the other reverses both. The
 * static DownloadImage shares the request setup and the decoding, but reports through callbacks
 * and touches no view.
 */
#include "backend/images/ImageLoader.h"

#include <exception>

#include "backend/images/ImageCache.h"
#include "backend/support/Redact.h"
#include "engine/Log.h"
#include "engine/media/Sprite.h"
#include "engine/net/AddressRule.h"
#include "engine/net/WebRequestWait.h"
#include "engine/ui/Image.h"

namespace Vornak {
namespace {

// Larger bodies are cut off as a failed download.
constexpr std::size_t kMaxPictureBytes = 16u * 1024u * 1024u;

std::string Trim(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    // Some non-space character exists here, so the last one is found too. For "  ab " the
    // positions are 2 and 3, giving a length of 2.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string Shown(const std::string& url) {
    return Support::Redact::Address(url, {});
}

// The downloaded picture, or null with the reason logged.
std::shared_ptr<engine::Texture> Fetched(const engine::WebRequest& request,
                                         const std::string& url) {
    // The error check comes first, so that the body of an HTTP error page is not decoded as a
    // picture.
    if (request.IsNetworkError() || request.IsHttpError()) {
        engine::Log::Error("Image download failed: {} URL: {}", request.Error(), Shown(url));
        return nullptr;
    }
    if (request.Text().empty()) {
        engine::Log::Warning("Image URL is null or empty. Loading default texture. URL: {0}",
                             Shown(url));
        return nullptr;
    }
    std::string error;
    auto image = engine::ImageCodec::Decode(request.Text(), &error, ImageCache::kLimits);
    if (!image) {
        engine::Log::Error("Image is not a picture that can be shown: {} URL: {}", error,
                           Shown(url));
        return nullptr;
    }
    return engine::Texture::Create(std::move(*image));
}

// Both download paths build their request here, so the size limit holds for both.
engine::WebRequest PictureRequest(const std::string& url) {
    engine::WebRequest request = engine::WebRequest::Get(url);
    request.SetMaxResponseBytes(kMaxPictureBytes);
    return request;
}

}  // namespace

void ImageLoader::LoadImage(const std::string& rawUrl, bool bypassUrlFormatting,
                            bool alwaysDownload) {
    try {
        if (testing)
            engine::Log::Info("<color=#FF4AFFFF>Image Loader | url: {0}</color>", Shown(rawUrl));
        // The trimmed text is the key for the memory map and the source of the file name, so stray
        // spaces do not cause a second download.
        std::string url = Trim(rawUrl);
        if (url.empty()) {
            engine::Log::Warning("Image URL is null or empty. Loading default texture. ({})",
                                 GetNode().Path());
            SetTexture(defaultTexture);
            return;
        }
        // Stopped before the lookups, or an older download could later replace a picture found at
        // once.
        StopRoutine(downloadCoroutine);
        downloadCoroutine = {};
        std::shared_ptr<engine::Texture> found;
        if (auto it = CacheInRam_.find(url); it != CacheInRam_.end()) found = it->second;
        if (!found) found = ImageCache::LoadImageFromCache(url, bypassUrlFormatting);
        if (found && !alwaysDownload) {
            SetTexture(found);
            return;
        }
        // Checked after the lookups: a picture already held can be shown even if its address may
        // not be fetched.
        if (!engine::IsAllowedAddress(url)) {
            engine::Log::Error(
                "Image URL is neither https nor http to this machine; not fetched. Loading "
                "default texture. URL: {}",
                Shown(url));
            SetTexture(defaultTexture);
            return;
        }
        // Hidden before the routine starts, so that the SetTexture at the end of the download has
        // the last word.
        TurnOffImage();
        downloadCoroutine = StartRoutine("downloadCoroutine", Download(url, alwaysDownload));
    } catch (const std::exception& e) {
        engine::Log::Error("ImageLoader: loading {} failed: {}", Shown(rawUrl), e.what());
    }
}

// The address is taken by value because the routine outlives the caller's local string across the
// co_await.
engine::Routine ImageLoader::Download(std::string url, bool forceDownload) {
    engine::WebRequest request = PictureRequest(url);
    co_await request;
    auto texture = Fetched(request, url);
    if (!texture) {
        SetTexture(defaultTexture);
        co_return;
    }
    // A forced download also forces the save, or the older readable copy would stay. The result is
    // not checked: a picture that could not be saved is still shown.
    ImageCache::SaveImageToCache(texture, url, false, forceDownload);
    CacheInRam_[url] = texture;
    SetTexture(texture);
}

engine::Routine ImageLoader::DownloadImage(
    std::string MediaUrl, std::function<void(std::shared_ptr<engine::Texture>)> onLoad) {
    // Without a failure callback the caller learns of a failure only from the log.
    return DownloadImage(std::move(MediaUrl), std::move(onLoad), nullptr);
}

engine::Routine ImageLoader::DownloadImage(
    std::string MediaUrl, std::function<void(std::shared_ptr<engine::Texture>)> onLoad,
    std::function<void()> onFailure) {
    if (!engine::IsAllowedAddress(MediaUrl)) {
        engine::Log::Error(
            "Image URL is neither https nor http to this machine; not fetched. URL: {}",
            Shown(MediaUrl));
        if (onFailure) onFailure();
        co_return;
    }
    engine::WebRequest request = PictureRequest(MediaUrl);
    co_await request;
    auto texture = Fetched(request, MediaUrl);
    if (!texture) {
        // At most one of the two callbacks runs, and either may be empty.
        if (onFailure) onFailure();
    } else if (onLoad) {
        onLoad(std::move(texture));
    }
}

// Also true while the default picture is shown, since SetTexture enables the component for that as
// well. False when the node lacks the component.
bool ImageLoader::IsLoaded() const {
    if (convertToSprite) {
        auto* image = GetComponent<engine::ui::Image>();
        return image && image->Enabled();
    }
    auto* raw = GetComponent<engine::ui::RawImage>();
    return raw && raw->Enabled();
}

void ImageLoader::TurnOffImage() {
    if (downloadOnly) return;
    if (convertToSprite) {
        if (auto* image = GetComponent<engine::ui::Image>()) image->SetEnabled(false);
    } else if (auto* raw = GetComponent<engine::ui::RawImage>()) {
        raw->SetEnabled(false);
    }
    if (loadingRing) loadingRing->SetActive(true);
}

void ImageLoader::SetTexture(const std::shared_ptr<engine::Texture>& texture) {
    if (downloadOnly) return;
    if (convertToSprite) {
        if (auto* image = GetComponent<engine::ui::Image>()) {
            // A null texture clears the sprite but still enables the component.
            image->sprite = texture ? engine::Sprite::Create(texture) : nullptr;
            image->SetEnabled(true);
        }
    } else if (auto* raw = GetComponent<engine::ui::RawImage>()) {
        raw->texture = texture;
        raw->SetEnabled(true);
    }
    if (loadingRing) loadingRing->SetActive(false);
    // Set for the default picture too, which keeps OnEnabled from loading again. With downloadOnly
    // the method has returned before this point.
    _defined = true;
}

void ImageLoader::OnEnabled() {
    if (testing) engine::Log::Info("ImageLoader enabled: {}", GetNode().Path());
    if (_defined) return;
    TurnOffImage();
    if (!UrlToLoad.empty()) LoadImage(UrlToLoad, false, false);
}

}  // namespace Vornak
