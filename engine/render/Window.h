#pragma once
// A desktop window with a painter over it, and its input as plain events.
// Opening fails (null, with the reason) when there is no display, rather than
// drawing where nobody sees it, unless offscreen drawing is asked for. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Painter.h"

namespace engine::render {

struct WindowEvent {
    enum class Type {
        Quit,
        PointerDown,
        PointerUp,
        PointerMove,
        KeyDown,
        KeyUp,
        Text,
        FocusGained,
        FocusLost,
        Resized,
        Exposed  // what the window shows was lost: it must be drawn again
    };
    Type type = Type::Quit;
    float x = 0, y = 0;  // pointer, in the painter's pixels
    std::string key;     // key name ("F5", "Backspace", "A") for key events
    bool repeat = false;
    std::string text;  // UTF-8, for text events
};

class Window {
public:
    // `offscreen`: draw into SDL's offscreen driver, with or without a display.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                        std::string* error = nullptr, bool offscreen = false);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Painter& GetPainter() { return *painter_; }
    // Every event since the last call, without waiting.
    std::vector<WindowEvent> PollEvents();
    void Present();
    void SetTitle(const std::string& title);
    // Queues a left click at a point of the painter, as if the mouse made it;
    // it arrives with the next PollEvents (players' scripted runs).
    void InjectClick(float x, float y);

    struct Native;

private:
    Window(std::unique_ptr<Native> native, std::unique_ptr<Painter> painter);
    std::unique_ptr<Native> native_;
    std::unique_ptr<Painter> painter_;
};

}  // namespace engine::render
