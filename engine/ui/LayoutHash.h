#pragma once
// A running 64-bit hash of what the layout pass reads, so the UI system can
// tell a frame whose layout inputs are the same as the last settled pass's
// and skip the pass. Values are taken bit for bit: a float that changes in
// any way (even 0 to -0) counts as a change.
#include <bit>
#include <cstdint>

#include "engine/ui/Geometry.h"

namespace engine::ui {

class LayoutHash {
public:
    void Add(std::uint64_t word) {
        // Multiply-rotate mixing: cheap per word, and order-sensitive.
        hash_ = (std::rotl(hash_, 23) ^ word) * 0x9E3779B97F4A7C15ull;
    }
    void Add(float a, float b = 0) {
        Add(std::uint64_t{std::bit_cast<std::uint32_t>(a)} << 32 | std::bit_cast<std::uint32_t>(b));
    }
    void Add(Vec2 v) { Add(v.x, v.y); }
    void Add(const void* pointer) {
        Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
    }
    void Add(bool a, bool b, bool c = false, bool d = false) {
        Add(std::uint64_t{a} | std::uint64_t{b} << 1 | std::uint64_t{c} << 2 |
            std::uint64_t{d} << 3);
    }

    std::uint64_t Value() const {
        // A final avalanche so near-identical inputs spread over all bits.
        std::uint64_t z = hash_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t hash_ = 0x243F6A8885A308D3ull;
};

}  // namespace engine::ui
