/*
 * Holds one process-wide set of screen settings behind a mutex. The setters and Reset() go through
 * change(), which applies the edit and raises the revision under one lock, while readers get
 * copies. Get() and Revision() lock separately, so a change can fall between the two calls.
 */
#include "engine/Screen.h"

#include <mutex>

namespace engine {
namespace {

std::mutex g_mutex;
ScreenSettings g_settings;
unsigned long g_revision = 0;

// `apply` runs with the lock held, so it must not call back into Screen: the mutex is not
// recursive.
template <class Change>
void change(Change&& apply) {
    std::lock_guard lock(g_mutex);
    apply(g_settings);
    ++g_revision;
}

}  // namespace

ScreenSettings Screen::Get() {
    std::lock_guard lock(g_mutex);
    return g_settings;
}

unsigned long Screen::Revision() {
    std::lock_guard lock(g_mutex);
    return g_revision;
}

void Screen::SetSize(int width, int height) {
    change([&](ScreenSettings& s) {
        s.width = width;
        s.height = height;
    });
}
void Screen::SetSafeArea(ScreenRect area) {
    change([&](ScreenSettings& s) { s.safeArea = area; });
}
void Screen::SetSleepTimeout(int seconds) {
    change([&](ScreenSettings& s) { s.sleepTimeout = seconds; });
}
void Screen::SetTargetFrameRate(int framesPerSecond) {
    change([&](ScreenSettings& s) { s.targetFrameRate = framesPerSecond; });
}
void Screen::SetMultiTouch(bool on) {
    change([&](ScreenSettings& s) { s.multiTouch = on; });
}
void Screen::SetHideKeyboardInput(bool hide) {
    change([&](ScreenSettings& s) { s.hideKeyboardInput = hide; });
}
void Screen::Reset() {
    change([](ScreenSettings& s) { s = ScreenSettings{}; });
}

}  // namespace engine
