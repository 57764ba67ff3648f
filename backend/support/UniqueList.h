/*
 * Keeps texts in the order they were first added, in one vector searched from the front.
 * Insertions all pass through Add, and readers get const access, so no repeat can slip in.
 */
#pragma once
// A list of texts without repeats: adds skip a text already listed.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace Trelmo::NET35 {

class UniqueList {
public:
    void Add(const std::string& item) {
        if (!Contains(item)) items_.push_back(item);
    }
    template <class Range>
    void AddRange(const Range& items) {
        // Repeats within the range collapse too: adding b, a, a to a list holding b gives b, a.
        for (const auto& item : items) Add(item);
    }
    bool Contains(const std::string& item) const {
        return std::find(items_.begin(), items_.end(), item) != items_.end();
    }
    bool Remove(const std::string& item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return false;
        // One erase is enough, as a text is listed once; later items move down an index.
        items_.erase(it);
        return true;
    }
    void Clear() { items_.clear(); }

    std::size_t Count() const { return items_.size(); }
    // An index past the end throws std::out_of_range.
    const std::string& operator[](std::size_t index) const { return items_.at(index); }
    const std::vector<std::string>& Items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::string> items_;
};

}  // namespace Trelmo::NET35
