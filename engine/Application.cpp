/*
 * Passes quit requests and focus changes to the runtime; without a current runtime, Quit does
 * nothing.
 */
#include "engine/Application.h"

#include "engine/Runtime.h"

namespace engine {

void Application::Quit() {
    if (Runtime* rt = Runtime::Current()) rt->App().RequestQuit();
}

void Application::SetFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    runtime_.BroadcastFocus(focused);
}

}  // namespace engine
