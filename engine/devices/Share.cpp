/*
 * Logs each share and appends a record: a text fills only the first field, a file leaves that one
 * empty and fills the rest.
 */
#include "engine/devices/Share.h"

#include "engine/Log.h"

namespace engine {

void StandInShare::ShareText(std::string_view text) {
    Log::Info("Share text: {}", text);
    shared_.push_back({std::string(text), {}, {}});
}

void StandInShare::ShareFile(const std::filesystem::path& file, std::string_view title) {
    Log::Info("Share file \"{}\": {}", title, file.string());
    shared_.push_back({{}, file, std::string(title)});
}

}  // namespace engine
