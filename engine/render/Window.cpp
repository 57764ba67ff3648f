/*
 * Opens an SDL window with a painter drawing into it, and turns SDL's event queue into
 * WindowEvents. Open sets up video, window, renderer and painter in that order, and teardown runs
 * backwards, since each rests on the one before. Two coordinate systems meet here: SDL gives mouse
 * positions in window points while callers see painter pixels, so PollEvents scales one way and
 * InjectClick the other.
 */
#include "engine/render/Window.h"

#include <algorithm>

#include "engine/render/PainterImpl.h"

namespace engine::render {

// Owns the window and one count on SDL's video subsystem. SDL counts its SDL_InitSubSystem calls,
// so a Native may be made only after one succeeded; otherwise the destructor would give back a
// count that belongs to another user.
struct Window::Native {
    SDL_Window* window = nullptr;
    ~Native() {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last SDL user also lets go of what SDL set up beside the video (its bus connection).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
};

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     std::string* error, bool offscreen) {
    auto fail = [&](std::string why) -> std::unique_ptr<Window> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no display: ") + SDL_GetError());
    auto native = std::make_unique<Native>();
    // With no display SDL settles for a driver that shows nothing, and the
    // window would run unseen.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!offscreen && (driver == "offscreen" || driver == "dummy"))
        return fail("no display: SDL found only its \"" + driver + "\" video driver");
    native->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!native->window) return fail(std::string("no window: ") + SDL_GetError());
    // The machine's accelerated renderer where it has one; software otherwise.
    SDL_Renderer* renderer = SDL_CreateRenderer(
        native->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // With no type flag SDL may take any driver that offers vsync. The last try drops vsync too,
    // so a machine with plain software drawing still gets a window.
    if (!renderer) renderer = SDL_CreateRenderer(native->window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(native->window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return fail(std::string("no renderer: ") + SDL_GetError());
    // The Impl takes over the renderer; the null surface means there is no offscreen picture to
    // free. Painter's constructor is protected and open to Window as a friend, which
    // std::make_unique is not, hence the plain new.
    std::unique_ptr<Painter> painter(
        new Painter(std::make_unique<Painter::Impl>(renderer, nullptr)));
    // SDL sends SDL_TEXTINPUT only while text input is on. It is started after the last step that
    // can fail, and the destructor stops it.
    SDL_StartTextInput();
    return std::unique_ptr<Window>(new Window(std::move(native), std::move(painter)));
}

Window::Window(std::unique_ptr<Native> native, std::unique_ptr<Painter> painter)
    : native_(std::move(native)), painter_(std::move(painter)) {}

Window::~Window() {
    SDL_StopTextInput();
    painter_.reset();  // the renderer goes before its window
    native_.reset();
}

std::vector<WindowEvent> Window::PollEvents() {
    std::vector<WindowEvent> out;
    // Mouse positions come in window points; the painter may have more pixels.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(native_->window, &ww, &wh);
    // A window 540 points wide with 1080 pixels gives sx = 2, so a click at 150 is reported at
    // 300. One scale serves the whole batch, and max keeps a zero size out of the division.
    float sx = static_cast<float>(painter_->Width()) / std::max(ww, 1);
    float sy = static_cast<float>(painter_->Height()) / std::max(wh, 1);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        WindowEvent ev;
        using T = WindowEvent::Type;
        switch (e.type) {
            case SDL_QUIT:
                ev.type = T::Quit;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Here continue goes on to the next SDL event, so other buttons produce no
                // WindowEvent; break leads to the push_back below.
                if (e.button.button != SDL_BUTTON_LEFT) continue;
                ev.type = e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp;
                ev.x = static_cast<float>(e.button.x) * sx;
                ev.y = static_cast<float>(e.button.y) * sy;
                break;
            case SDL_MOUSEMOTION:
                ev.type = T::PointerMove;
                ev.x = static_cast<float>(e.motion.x) * sx;
                ev.y = static_cast<float>(e.motion.y) * sy;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                ev.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
                // Named by keycode, so the keyboard layout decides the name, not the key's place
                // on the board.
                ev.key = SDL_GetKeyName(e.key.keysym.sym);
                ev.repeat = e.key.repeat != 0;
                break;
            case SDL_TEXTINPUT:
                ev.type = T::Text;
                ev.text = e.text.text;
                break;
            case SDL_WINDOWEVENT:
                // SIZE_CHANGED comes for every change of size, whether by the user or by a call;
                // SDL's RESIZED event would miss the latter.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    ev.type = T::FocusGained;
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    ev.type = T::FocusLost;
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    ev.type = T::Resized;
                else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    ev.type = T::Exposed;
                else
                    continue;
                break;
            default:
                continue;
        }
        out.push_back(std::move(ev));
    }
    return out;
}

void Window::Present() {
    // May wait for the display's refresh when the renderer has vsync. SDL does not promise to keep
    // the old picture afterwards, so the next frame has to be drawn whole.
    SDL_RenderPresent(painter_->impl().renderer);
}

void Window::InjectClick(float x, float y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(native_->window, &ww, &wh);
    // The inverse of PollEvents' scaling, cut to whole points: with 540 points over 1080 pixels, x
    // = 301 becomes 150 and comes back as 300.
    int wx = static_cast<int>(x * ww / std::max(painter_->Width(), 1));
    int wy = static_cast<int>(y * wh / std::max(painter_->Height(), 1));
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(native_->window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = wx;
        e.button.y = wy;
        SDL_PushEvent(&e);
    }
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(native_->window, title.c_str());
}

}  // namespace engine::render
