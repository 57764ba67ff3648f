#pragma once
// Hands a text or a file to the system's share sheet. Main thread.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Share {
public:
    virtual ~Share() = default;
    virtual void ShareText(std::string_view text) = 0;
    virtual void ShareFile(const std::filesystem::path& file, std::string_view title) = 0;
};

// The desktop has no share sheet: a log line, and a record tests read.
class StandInShare : public Share {
public:
    struct Shared {
        std::string text;            // the text, or empty for a file
        std::filesystem::path file;  // the file, or empty for a text
        std::string title;
    };
    void ShareText(std::string_view text) override;
    void ShareFile(const std::filesystem::path& file, std::string_view title) override;
    const std::vector<Shared>& Records() const { return shared_; }

private:
    std::vector<Shared> shared_;
};

}  // namespace engine
