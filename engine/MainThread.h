#pragma once
// Views, routines and scene state belong to the main thread (the one that made
// the Runtime). Worker threads only hand work over through the Dispatcher.
namespace engine {

bool IsMainThread();
// Marks the calling thread as the main one (the Runtime does it).
void SetMainThread();
// Debug builds abort with a message when called off the main thread.
void AssertMainThread(const char* where);

}  // namespace engine

#ifdef NDEBUG
#define ENGINE_ASSERT_MAIN_THREAD() ((void)0)
#else
#define ENGINE_ASSERT_MAIN_THREAD() ::engine::AssertMainThread(__func__)
#endif
