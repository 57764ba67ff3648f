#pragma once
// Member-by-member equality of two records.
#include <memory>

#include "backend/json/Json.h"

namespace Vornak::Entities {

struct Comparator {
    // True when every JSON member of a's actual class has a member of the same
    // name in b's actual class holding an equal value (compared by their JSON
    // form, so nested records compare deeply). Two nulls are equal.
    template <class T>
    static bool Compare(const T& a, const T& b) {
        auto [infoA, selfA] = Json::ActualRecord(a);
        auto [infoB, selfB] = Json::ActualRecord(b);
        return CompareRecords(*infoA, selfA, *infoB, selfB);
    }
    template <class T>
    static bool Compare(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
        if (!a || !b) return !a && !b;
        return Compare(*a, *b);
    }

private:
    static bool CompareRecords(const Json::RecordInfo& a, const void* recordA,
                               const Json::RecordInfo& b, const void* recordB);
};

}  // namespace Vornak::Entities
