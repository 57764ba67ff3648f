#include "shell/startup/InitialLoading.h"

#include "engine/Runtime.h"

namespace Vornak {

void InitialLoading::Start() { StartRoutine("Boot", LoadMain()); }

engine::Routine InitialLoading::LoadMain() {
    async = GetRuntime().Scenes().LoadSceneAsync("Main", engine::LoadSceneMode::Single);
    while (!async.Done()) co_await engine::Wait::NextFrame();
}

}  // namespace Vornak
