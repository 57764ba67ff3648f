#pragma once
// An error record (never thrown): what failed, where it arose and the message
// of what caused it. Reply packages holding one are error packages.
#include <string>

#include "backend/http/DataContent.h"
#include "backend/json/Json.h"

namespace Trelmo::Exceptions::Enum {

enum class LocalType { Server = 0, Client = 1 };

}  // namespace Trelmo::Exceptions::Enum

namespace Trelmo::Exceptions {

struct BackendException {
    BackendException() = default;
    BackendException(Vornak::Json::Text message, Enum::LocalType local,
                     Vornak::Json::Text innerMessage = std::nullopt)
        : Message(std::move(message)), Local(local), InnerMessage(std::move(innerMessage)) {}

    Vornak::Json::Text Message;
    Enum::LocalType Local = Enum::LocalType::Server;
    Vornak::Json::Text InnerMessage;

    // "Message: {0}\nLocal: {1}" without an inner message (absent or empty),
    // else "Message: {0}\nInnerMessage: {1}\nLocal: {2}".
    std::string GetMessage() const;
};
VORNAK_JSON(BackendException, void, Message, Local, InnerMessage);

// "Server" or "Client" (another value as its number).
std::string LocalName(Enum::LocalType local);

}  // namespace Trelmo::Exceptions

template <>
inline constexpr bool Trelmo::Request::kIsFailureData<Trelmo::Exceptions::BackendException> = true;
