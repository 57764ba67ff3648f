#pragma once
// Points the data folder at a fresh temporary folder for one test.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Paths.h"

namespace testing_support {

class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vornak-media-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        engine::Paths::SetDataDir(root_ / "data");
    }
    ~TempDataDir() {
        engine::Paths::SetDataDir({});
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    // The parent of the data folder, where an escaping name would land.
    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Data() const { return root_ / "data"; }

private:
    std::filesystem::path root_;
};

}  // namespace testing_support
