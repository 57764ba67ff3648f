#pragma once
// A map that can answer an absent key with the value of a chosen default key.
#include <optional>

#include "backend/support/BaseDicionary.h"

namespace Trelmo::NET35 {

template <class TKey, class TValue, class Hash = std::hash<TKey>>
class SmartDictionary : public BaseDicionary<TKey, TValue, Hash> {
public:
    // Adds the entry unless the key is present, and makes the key the default.
    void SetDefaultValue(const TKey& key, TValue value) {
        this->Add(key, std::move(value));
        defaultKey_ = key;
    }
    // No default from now on.
    void SetDefaultValue() { defaultKey_.reset(); }
    bool HasDefaultValue() const { return defaultKey_.has_value(); }

    // The key's value; for an absent key the default key's value, or the empty
    // value when there is no default (or its entry was removed since).
    TValue operator[](const TKey& key) const {
        auto it = this->items_.find(key);
        if (it != this->items_.end()) return it->second;
        if (defaultKey_) {
            auto fallback = this->items_.find(*defaultKey_);
            if (fallback != this->items_.end()) return fallback->second;
        }
        return TValue{};
    }

private:
    std::optional<TKey> defaultKey_;
};

}  // namespace Trelmo::NET35
