#pragma once
// A map with the usual operations whose adds keep the value already held for
// a key instead of failing. The name is spelled as the library has it.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Trelmo::NET35 {

template <class TKey, class TValue, class Hash = std::hash<TKey>>
class BaseDicionary {
public:
    using Map = std::unordered_map<TKey, TValue, Hash>;
    using Pair = std::pair<TKey, TValue>;

    // The key's value; an absent key raises std::out_of_range.
    const TValue& operator[](const TKey& key) const { return items_.at(key); }
    // Replaces or adds.
    void Set(const TKey& key, TValue value) { items_.insert_or_assign(key, std::move(value)); }

    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(items_.size());
        for (const auto& item : items_) keys.push_back(item.first);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(items_.size());
        for (const auto& item : items_) values.push_back(item.second);
        return values;
    }
    std::size_t Count() const { return items_.size(); }
    bool IsReadOnly() const { return false; }

    // Both adds leave a present key as it is.
    void Add(const TKey& key, TValue value) { items_.try_emplace(key, std::move(value)); }
    void Add(const Pair& item) { Add(item.first, item.second); }
    void Clear() { items_.clear(); }
    bool Contains(const Pair& item) const {
        auto it = items_.find(item.first);
        return it != items_.end() && it->second == item.second;
    }
    bool ContainsKey(const TKey& key) const { return items_.contains(key); }
    // Copies every entry into `array` from `arrayIndex` on; raises
    // std::out_of_range when they do not fit.
    void CopyTo(std::vector<Pair>& array, std::size_t arrayIndex) const {
        if (arrayIndex > array.size() || array.size() - arrayIndex < items_.size())
            throw std::out_of_range("The array is too small for the entries");
        for (const auto& item : items_) array[arrayIndex++] = Pair(item.first, item.second);
    }
    bool Remove(const TKey& key) { return items_.erase(key) > 0; }
    // Removes the entry only when it holds this value.
    bool Remove(const Pair& item) { return Contains(item) && Remove(item.first); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = items_.find(key);
        if (it == items_.end()) return false;
        value = it->second;
        return true;
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

protected:
    Map items_;
};

}  // namespace Trelmo::NET35
