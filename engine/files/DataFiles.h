#pragma once
// Files in the app's private data folder (Paths::DataDir()), addressed by a
// plain file name. Names that are empty or contain "/", NUL or ".." are refused
// with an error and touch nothing. Writes are atomic: a reader sees the old
// file or the new one, never a part. Refusals and failures are logged; a
// missing file is not, as callers ask for it routinely.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/Bytes.h"

namespace engine {

class DataFiles {
public:
    static bool IsValidName(std::string_view name);

    static bool Exists(std::string_view name);
    static std::optional<Bytes> Read(std::string_view name, std::string* error = nullptr);
    static bool Write(std::string_view name, std::span<const std::uint8_t> bytes,
                      std::string* error = nullptr);
    static bool Write(std::string_view name, std::string_view text, std::string* error = nullptr);
    // False (with `error`) when refused, missing or not removable.
    static bool Delete(std::string_view name, std::string* error = nullptr);
    // The names of the files in the folder, sorted.
    static std::vector<std::string> List();
    // Empties the folder, keeping the folder itself.
    static bool Clear(std::string* error = nullptr);
};

}  // namespace engine
