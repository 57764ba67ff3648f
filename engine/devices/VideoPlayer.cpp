/*
 * Pretends to load a video, which stops play; an empty address never gets metadata.
 */
#include "engine/devices/VideoPlayer.h"

#include "engine/Log.h"

namespace engine {

void StandInVideoPlayer::Load(std::string_view url) {
    url_ = url;
    playing_ = false;
    metadataLoaded_ = metadataArrives_ && !url_.empty();
    Log::Debug(fmt::format("Video: load {}", url_));
}

}  // namespace engine
