/*
 * Compares two records by writing same-named members to JSON text, walking only the first record's
 * members, so extra members of the second go unnoticed.
 */
#include "backend/entities/Comparator.h"

namespace Vornak::Entities {

bool Comparator::CompareRecords(const Json::RecordInfo& a, const void* recordA,
                                const Json::RecordInfo& b, const void* recordB) {
    for (const Json::MemberInfo& member : a) {
        const Json::MemberInfo* other = nullptr;
        for (const Json::MemberInfo& candidate : b) {
            if (candidate.name == member.name) {
                other = &candidate;
                break;
            }
        }
        if (other == nullptr) return false;
        // Fresh writers for every member keep one member's text out of the next comparison.
        Json::JsonWriter left, right;
        member.write(recordA, left);
        other->write(recordB, right);
        if (left.Text() != right.Text()) return false;
    }
    return true;
}

}  // namespace Vornak::Entities
