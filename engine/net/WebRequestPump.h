#pragma once
// Runs WebRequest::PollAll() once per frame, in the runtime's PreUpdate hook,
// so requests finish before the frame's routines look at them, and
// WebRequest::StartSent() in its Cleanup hook, so requests made during the
// frame (scene loads included) are on the wire when it ends. Attaching twice
// does nothing; the pump goes with the runtime. Awaiting a request attaches it
// by itself; a player attaches it at start for requests that only use callbacks.
namespace engine {

class Runtime;

class WebRequestPump {
public:
    static void Attach(Runtime& runtime);
    static bool Attached(const Runtime& runtime);
};

}  // namespace engine
