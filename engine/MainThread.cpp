/*
 * Keeps the id of one thread, at first the one that runs this static initialisation, and compares
 * callers with it; being atomic, it can be read from any thread.
 */
#include "engine/MainThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace engine {
namespace {
std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
}

bool IsMainThread() {
    return std::this_thread::get_id() == mainThread.load();
}

void SetMainThread() {
    mainThread.store(std::this_thread::get_id());
}

void AssertMainThread(const char* where) {
    if (IsMainThread()) return;
    std::fprintf(stderr, "%s must run on the main thread\n", where);
    std::abort();
}

}  // namespace engine
