#pragma once
// The newest entries that fit in a count and a byte budget, oldest first.
// The newest entry is kept whatever its size.
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace devserver {

template <class T>
class Ring {
public:
    Ring() = default;
    Ring(std::size_t maxEntries, std::size_t maxBytes)
        : maxEntries_(maxEntries > 0 ? maxEntries : 1), maxBytes_(maxBytes) {}

    void Push(T item, std::size_t bytes) {
        entries_.emplace_back(std::move(item), bytes);
        bytes_ += bytes;
        while (entries_.size() > 1 && (entries_.size() > maxEntries_ || bytes_ > maxBytes_)) {
            bytes_ -= entries_.front().second;
            entries_.pop_front();
        }
    }
    std::vector<T> Items() const {
        std::vector<T> items;
        items.reserve(entries_.size());
        for (const auto& entry : entries_) items.push_back(entry.first);
        return items;
    }
    void Clear() {
        entries_.clear();
        bytes_ = 0;
    }
    std::size_t Size() const { return entries_.size(); }

private:
    std::size_t maxEntries_ = 1;
    std::size_t maxBytes_ = 0;
    std::deque<std::pair<T, std::size_t>> entries_;
    std::size_t bytes_ = 0;
};

}  // namespace devserver
