/*
 * Keeps the pairs in a vector in arrival order and adds a hash index from key to position once the
 * sixteenth pair arrives. Set and the subscript operator look the key up first and insert only
 * when it is absent, so keys stay unique. No method removes a pair, so indexed positions stay
 * right.
 */
#pragma once
// A map from text keys that keeps the order in which keys first arrived, so a
// reply's member order survives reading and writing. Setting a present key
// replaces its value in place.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vornak::Json {

template <class V>
class OrderedMap {
public:
    using value_type = std::pair<std::string, V>;

    // An absent key is added with a value-initialized V. The reference lasts only until a later
    // insertion makes the vector reallocate.
    V& operator[](std::string_view key) {
        if (V* found = Find(key)) return *found;
        return Insert(std::string(key), V{});
    }
    void Set(std::string key, V value) {
        if (V* found = Find(key)) {
            *found = std::move(value);
        } else {
            Insert(std::move(key), std::move(value));
        }
    }
    V* Find(std::string_view key) {
        if (index_.empty()) {  // small maps are searched in place
            for (auto& item : items_) {
                if (item.first == key) return &item.second;
            }
            return nullptr;
        }
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    const V* Find(std::string_view key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void reserve(std::size_t n) { items_.reserve(n); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    // These iterators expose the key as well; changing it would leave the index holding the old
    // name.
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

    // Order counts: the same pairs in another order compare unequal.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        return a.items_ == b.items_;
    }

private:
    static constexpr std::size_t kIndexFrom = 16;

    // The key must be absent. The size is read before the append, so it is the new pair's
    // position: the sixteenth insertion indexes the earlier pairs at 0 to 14 and itself at 15.
    V& Insert(std::string key, V value) {
        if (!index_.empty()) {
            index_.emplace(key, items_.size());
        } else if (items_.size() + 1 == kIndexFrom) {
            index_.reserve(kIndexFrom * 2);
            for (std::size_t i = 0; i < items_.size(); ++i) index_.emplace(items_[i].first, i);
            index_.emplace(key, items_.size());
        }
        items_.emplace_back(std::move(key), std::move(value));
        return items_.back().second;
    }

    // Together with std::equal_to<>, this lets Find look up a string_view without building a
    // std::string.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::vector<value_type> items_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

}  // namespace Vornak::Json
