#pragma once
// A request body without a record of its own: members written in the order
// added, with the given settings (the defaults unless told otherwise).
//
//     std::string body = JsonObject().Add("idLeague", id).Add("accessKey", key).Text();
#include <string>
#include <string_view>

#include "backend/json/Json.h"

namespace Trelmo::Request {

class JsonObject {
public:
    JsonObject() : JsonObject(Vornak::Json::DefaultSettings()) {}
    explicit JsonObject(Vornak::Json::WriteSettings settings) : writer_(settings) {
        writer_.BeginObject();
    }

    template <class T>
    JsonObject& Add(std::string_view name, const T& value) {
        writer_.Key(name);
        Vornak::Json::Codec<T>::Write(value, writer_);
        return *this;
    }
    JsonObject& Add(std::string_view name, const char* value) {
        return Add(name, std::string(value));
    }

    // Ends the object; call once.
    std::string Text() {
        writer_.EndObject();
        return writer_.Take();
    }

private:
    Vornak::Json::JsonWriter writer_;
};

}  // namespace Trelmo::Request
