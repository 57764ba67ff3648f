/*
 * Uses the system clipboard through SDL while its video subsystem is up, and the in-process text
 * otherwise.
 */
#include "engine/devices/Clipboard.h"

#include <SDL.h>

#include "engine/Log.h"

namespace engine {

std::string DesktopClipboard::GetText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return MemoryClipboard::GetText();
    char* text = SDL_GetClipboardText();  // "" rather than null when empty
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

void DesktopClipboard::SetText(std::string_view text) {
    // Written in both cases, so the fallback text and the write count stay current.
    MemoryClipboard::SetText(text);
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(std::string(text).c_str()) != 0)
        Log::Warning("Clipboard: {}", SDL_GetError());
}

}  // namespace engine
