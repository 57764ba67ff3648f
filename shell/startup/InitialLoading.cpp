/*
 * Starts one background load of "Main" and checks it once a frame, keeping the operation in a
 * public field where its progress can be followed.
 */
#include "shell/startup/InitialLoading.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Vornak {

void InitialLoading::OnStarted() {
    StartRoutine("Boot", LoadMain());
}

engine::Routine InitialLoading::LoadMain() {
    engine::Log::Info("Boot: loading \"Main\"");
    async = GetRuntime().Scenes().LoadInBackground("Main", engine::LoadSceneMode::Single);
    while (!async.Done()) co_await engine::Wait::NextFrame();
}

}  // namespace Vornak
