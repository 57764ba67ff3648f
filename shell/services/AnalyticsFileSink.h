#pragma once
// The desktop's analytics service: each event becomes one JSON line,
// {"name":...,"parameters":{...},"time":...}, appended to a file.
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/devices/Analytics.h"

namespace Vornak {

class AnalyticsFileSink : public engine::AnalyticsSink {
public:
    explicit AnalyticsFileSink(std::filesystem::path file);
    const std::filesystem::path& File() const { return file_; }

protected:
    void Deliver(std::string_view name, const engine::AnalyticsParameters& parameters) override;

private:
    std::filesystem::path file_;
    std::ofstream out_;
};

}  // namespace Vornak
