/*
 * Sends a shake report and pairs the reply with the package that caused it.
 */
#include "backend/connect/ShakeConnect.h"

#include "backend/connect/ThreadedCall.h"

namespace Vornak::Connect {

void ShakeConnect::CheckShake(Package shakePackage, std::string token,
                              std::function<void(std::string, Reply, Package)> action) {
    ThreadedCall::Post<Reply>(
        "/api/shakes", shakePackage, ThreadedCall::Writing::Off, std::move(token), nullptr,
        [action = std::move(action), shakePackage](std::string error, Reply reply) {
            // Read before error is moved from; afterwards its emptiness would no longer tell
            // success from failure.
            bool ok = error.empty();
            action(std::move(error), std::move(reply), ok ? shakePackage : nullptr);
        });
}

}  // namespace Vornak::Connect
