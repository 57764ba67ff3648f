/*
 * Posts an error log through ThreadedCall and reports only whether it went through.
 */
#include "backend/connect/LogConnect.h"

#include "backend/connect/ThreadedCall.h"

namespace Vornak::Connect {

void LogConnect::SendErrors(const Entities::LogData& logData,
                            std::function<void(std::string, Json::Text)> action) {
    // The body is written before this returns, so logData need not outlive the call.
    ThreadedCall::Post<Json::Text>("/api/log/errors", logData, ThreadedCall::Writing::Off, "",
                                   std::nullopt, std::move(action), ThreadedCall::Target::Logs);
}

}  // namespace Vornak::Connect
