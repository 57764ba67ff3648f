#pragma once
// The paged reply of the league requests.
#include "backend/json/Json.h"

namespace Vornak::Connect {

// T is the page: a record (Ptr<League>) or a list of them.
template <class T>
struct PaginatedResponse {
    bool Success = false;
    T Data{};
    int NextSkip = 0;
    int CurrentSkip = 0;
    int CurrentLimit = 0;
};

template <class T>
constexpr auto JsonMembers(Json::Tag<PaginatedResponse<T>>) {
    return Json::Describe<void>(VORNAK_JSON_FIELDS(PaginatedResponse<T>, Success, Data, NextSkip,
                                                   CurrentSkip, CurrentLimit));
}
template <class T>
const Json::RecordInfo& JsonRecord(Json::Tag<PaginatedResponse<T>>) {
    return Json::RecordInfoOf<PaginatedResponse<T>>();
}

}  // namespace Vornak::Connect
