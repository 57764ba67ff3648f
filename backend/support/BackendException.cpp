/*
 * Builds readable text from an error record: GetMessage joins the message, any inner message and
 * the origin's name from LocalName.
 */
#include "backend/support/BackendException.h"

namespace Trelmo::Exceptions {

VORNAK_JSON_DEFINE(BackendException)

std::string LocalName(Enum::LocalType local) {
    switch (local) {
        case Enum::LocalType::Server:
            return "Server";
        case Enum::LocalType::Client:
            return "Client";
    }
    return std::to_string(static_cast<int>(local));  // a value the back end added
}

std::string BackendException::GetMessage() const {
    // An absent Message still yields its line, with nothing after the label.
    std::string text = "Message: " + Message.value_or("");
    if (InnerMessage && !InnerMessage->empty()) text += "\nInnerMessage: " + *InnerMessage;
    return text + "\nLocal: " + LocalName(Local);
}

}  // namespace Trelmo::Exceptions
