// Fuzz target over the dashboard reader (libFuzzer with clang:
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -I. tests/backend/fuzz/DashboardFuzz.cpp
//           backend/json/*.cpp backend/entities/*.cpp -lsimdjson -o dashboard_fuzz).
// The test suite runs the same function over the kept inputs in
// tests/backend/fixtures/fuzz.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "backend/entities/Dashboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Vornak;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto dashboard = Json::Read<Entities::Ptr<Entities::Dashboard>>(text);
    if (dashboard && *dashboard) {
        // Whatever was read writes and reads back.
        std::string written = Entities::SerializeDashboardForStorage(**dashboard);
        if (!Json::Read<Entities::Ptr<Entities::Dashboard>>(written)) __builtin_trap();
    }
    return 0;
}
