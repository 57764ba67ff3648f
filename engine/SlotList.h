#pragma once
// An ordered list of pointers that tolerates removal and insertion while it is
// being walked: removal clears the slot, and gaps close after a walk or when
// they pile up. Each item keeps its own slot index, so removal is O(1). Used for the
// per-frame lists (components to update, routines waiting) so a frame touches
// only what takes part in it and allocates nothing in the steady state.
#include <cstdint>
#include <vector>

namespace engine::detail {

using Slot = std::int32_t;
inline constexpr Slot kNoSlot = -1;

template <class T>
class SlotList {
public:
    // `slot` lives in the item and is kept current by the list.
    void Add(T* item, Slot& slot, std::uint64_t stamp = 0) {
        if (slot != kNoSlot) return;
        if (holes_ > entries_.size() / 2) Compact();
        slot = static_cast<Slot>(entries_.size());
        entries_.push_back({item, &slot, stamp});
        ++live_;
    }
    void Remove(Slot& slot) {
        if (slot == kNoSlot) return;
        entries_[static_cast<std::size_t>(slot)].item = nullptr;
        slot = kNoSlot;
        --live_;
        ++holes_;
    }

    // Visits the items present when the walk began and still present when
    // reached; items added meanwhile wait for the next walk.
    template <class F>
    void ForEach(F&& f) {
        ++walking_;
        std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Entry& e = entries_[i];
            if (e.item) f(e.item, e.stamp);
        }
        --walking_;
        Compact();
    }

    std::size_t Size() const { return live_; }
    bool Empty() const { return live_ == 0; }

private:
    struct Entry {
        T* item;
        Slot* slot;
        std::uint64_t stamp;
    };
    void Compact() {
        if (walking_ > 0 || holes_ == 0) return;
        std::size_t out = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].item) continue;
            entries_[out] = entries_[i];
            *entries_[out].slot = static_cast<Slot>(out);
            ++out;
        }
        entries_.resize(out);
        holes_ = 0;
    }

    std::vector<Entry> entries_;
    std::size_t live_ = 0;
    int walking_ = 0;
    std::size_t holes_ = 0;
};

}  // namespace engine::detail
