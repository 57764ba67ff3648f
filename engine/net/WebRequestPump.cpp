#include "engine/net/WebRequestPump.h"

#include <memory>
#include <set>

#include "engine/Runtime.h"
#include "engine/net/WebRequest.h"

namespace engine {
namespace {

// Main thread only, as the runtimes are.
std::set<const Runtime*>& pumped() {
    static std::set<const Runtime*> runtimes;
    return runtimes;
}

// Lives inside the hook's listener: when the runtime (and its hooks) goes, the
// mark goes too, so a later runtime at the same address gets its own pump.
struct Mark {
    const Runtime* runtime;
    explicit Mark(const Runtime* r) : runtime(r) { pumped().insert(r); }
    ~Mark() { pumped().erase(runtime); }
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;
};

}  // namespace

void WebRequestPump::Attach(Runtime& runtime) {
    if (Attached(runtime)) return;
    auto mark = std::make_shared<Mark>(&runtime);
    runtime.Hook(FramePhase::BeforeFrame).Add([mark] { WebRequest::PollAll(); });
    runtime.Hook(FramePhase::Cleanup).Add([mark] { WebRequest::StartSent(); });
}

bool WebRequestPump::Attached(const Runtime& runtime) {
    return pumped().count(&runtime) > 0;
}

}  // namespace engine
