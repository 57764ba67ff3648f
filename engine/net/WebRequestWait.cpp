/*
 * Attaches the pump, then sends the request unless that has been done already.
 */
#include "engine/net/WebRequestWait.h"

#include "engine/net/WebRequestPump.h"

namespace engine::detail {

void StartAwaitedRequest(Runtime& runtime, WebRequest& request) {
    WebRequestPump::Attach(runtime);
    if (!request.IsSent()) request.Send();
}

}  // namespace engine::detail
