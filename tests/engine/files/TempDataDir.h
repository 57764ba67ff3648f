#pragma once
// Points the data folder at a fresh temporary folder for one test.
#include <filesystem>

#include "../ServicesTempDir.h"
#include "engine/Paths.h"

namespace testing_support {

class TempDataDir {
public:
    TempDataDir() { engine::Paths::SetDataDir(Data()); }
    ~TempDataDir() { engine::Paths::SetDataDir({}); }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    // The parent of the data folder, where an escaping name would land.
    const std::filesystem::path& Root() const { return root_.path; }
    std::filesystem::path Data() const { return root_.path / "data"; }

private:
    servicestest::TempDir root_;
};

}  // namespace testing_support
