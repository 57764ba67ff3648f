// The highlights' sample video: the video link of the fixtures points here.
// The file is made on the first request, so the repository holds no video.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "devserver/Routes.h"
#include "engine/Log.h"
#include "engine/media/VideoFile.h"

namespace devserver {

namespace {

// The video's bytes, or empty when it could not be made.
std::string MakeVideo() {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    char name[] = "vornak-highlight-XXXXXX";
    std::filesystem::path folder = dir / name;
    std::string pattern = folder.string();
    if (!mkdtemp(pattern.data())) return {};
    folder = pattern;
    const std::filesystem::path file = folder / "highlight.ts";
    std::string bytes, why;
    if (engine::WriteBarsVideo(file, engine::VideoFileShape{}, &why)) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        bytes = text.str();
    } else {
        engine::Log::Error("The sample video could not be made: " + why);
    }
    std::filesystem::remove_all(folder, ec);
    return bytes;
}

const std::string& Video() {
    static std::once_flag once;
    static std::string bytes;
    std::call_once(once, [] { bytes = MakeVideo(); });
    return bytes;
}

}  // namespace

void AddHighlightRoutes(RouteContext& ctx) {
    // Under the pictures' address, which the fixtures' links are pointed at.
    OnPublic(ctx, Verb::Get, "/pictures/videos/highlight\\.ts", [](const httplib::Request&) {
        const std::string& video = Video();
        if (video.empty()) return Reply::Refused(503, "No video");
        return Reply{200, video, "video/mp2t"};
    });
}

}  // namespace devserver
