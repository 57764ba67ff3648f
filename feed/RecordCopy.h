#pragma once
// A copy of a record that shares nothing with the original (a JSON round trip,
// so family members keep their kind). Null for null, or (logged) when the
// copy does not read back.
#include <memory>

#include "backend/json/Json.h"
#include "engine/Log.h"

namespace Vornak {

template <class T>
std::shared_ptr<T> DeepCopy(const std::shared_ptr<T>& value) {
    if (!value) return nullptr;
    auto read = Json::Read<Json::Ptr<T>>(Json::Write(value, Json::WriteSettings{}));
    if (!read) {
        engine::Log::Error("A record could not be copied: " + read.error().ToString());
        return nullptr;
    }
    return *read;
}

}  // namespace Vornak
