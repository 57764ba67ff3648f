#pragma once
// What the players plug into scripted sessions: taps and typing through the
// UI's own routing, and screenshots drawn offscreen at a chosen size.
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/render/CanvasRenderer.h"
#include "player/common/ScriptRunner.h"

namespace Vornak::Player {

// "540x960" → 540, 960; false for anything else (or a side out of 1..16384).
bool ParseSize(const std::string& text, int& width, int& height);

class OffscreenShots {
public:
    OffscreenShots(engine::Runtime& runtime, int width, int height);
    ~OffscreenShots();
    // Runs one frame of no game time, draws it in its Draw phase as a screen
    // would, and writes it as a PNG. A runtime that has quit is drawn as it
    // stands.
    bool Take(const std::string& file, std::string& error);

private:
    void Use(std::unique_ptr<engine::render::Painter> painter);

    engine::Runtime& runtime_;
    int width_, height_;
    bool sized_ = false;
    std::unique_ptr<engine::render::Painter> painter_;
    std::unique_ptr<engine::render::CanvasRenderer> renderer_;
    std::string failure_;
};

// Taps and types through the UI; screenshots through `shots` (when given).
InputDriver UiInput(OffscreenShots* shots);

}  // namespace Vornak::Player
