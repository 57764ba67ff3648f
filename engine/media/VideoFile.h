#pragma once
// Writes a short video of moving colour bars: MPEG-4 video in an MPEG
// transport stream, which plays while it arrives. The local back end serves
// one for its video links, and the player's tests decode it.
#include <filesystem>
#include <string>

namespace engine {

struct VideoFileShape {
    int width = 320;
    int height = 180;
    int frames = 48;
    int framesPerSecond = 24;
};

// False (and `error` set) when the file could not be made.
bool WriteBarsVideo(const std::filesystem::path& file, const VideoFileShape& shape,
                    std::string* error = nullptr);

}  // namespace engine
