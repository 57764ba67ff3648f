#pragma once
// A map from a first key to maps from a second key to values.
#include <functional>
#include <unordered_map>

namespace Vornak::Support {

template <class T1, class T2, class T3, class Hash1 = std::hash<T1>, class Hash2 = std::hash<T2>>
class MultiKeyDictionary : public std::unordered_map<T1, std::unordered_map<T2, T3, Hash2>, Hash1> {
public:
    // operator[] (inherited) creates and keeps an empty inner map for a new key.
    bool ContainsKey(const T1& key1, const T2& key2) const {
        auto inner = this->find(key1);
        return inner != this->end() && inner->second.contains(key2);
    }
};

}  // namespace Vornak::Support
