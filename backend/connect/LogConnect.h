#pragma once
// The error-log upload, to the error-log service and never with the token
// (see ThreadedCall.h).
#include <functional>
#include <string>

#include "backend/entities/LogData.h"

namespace Vornak::Connect {

class LogConnect {
public:
    // POST UrlLogs + "/api/log/errors" with the log (off); the reply is not
    // read: ("", "") on success, (message, absent) on failure.
    static void SendErrors(const Entities::LogData& logData,
                           std::function<void(std::string, Json::Text)> action);
};

}  // namespace Vornak::Connect
