#include "engine/KeyPresses.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/MainThread.h"
#include "engine/Runtime.h"

namespace engine::KeyPresses {

namespace {

struct Pressed {
    const Runtime* runtime;
    std::string key;
    std::uint64_t frame;  // the frame that sees it
};

std::vector<Pressed>& Presses() {
    static std::vector<Pressed> presses;
    return presses;
}

}  // namespace

void Press(const Runtime& runtime, std::string key) {
    ENGINE_ASSERT_MAIN_THREAD();
    const std::uint64_t next = runtime.Time().frameCount + 1;
    // Presses seen already are dropped, so the list stays as short as one frame's.
    auto& presses = Presses();
    std::erase_if(presses,
                  [&](const Pressed& p) { return p.runtime != &runtime || p.frame < next; });
    presses.push_back({&runtime, std::move(key), next});
}

bool WentDown(const Runtime& runtime, std::string_view key) {
    ENGINE_ASSERT_MAIN_THREAD();
    const std::uint64_t frame = runtime.Time().frameCount;
    return std::any_of(Presses().begin(), Presses().end(), [&](const Pressed& p) {
        return p.runtime == &runtime && p.frame == frame && p.key == key;
    });
}

}  // namespace engine::KeyPresses
