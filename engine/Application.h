#pragma once
// Focus and quit. Players report focus changes through SetFocus; the app asks to
// quit through Application::Quit(). Quitting takes effect at the end of the
// frame: OnQuit reaches every live component, then the runtime stops
// running frames (Running() turns false) and tears the scenes down when it goes.
namespace engine {

class Runtime;

class Application {
public:
    explicit Application(Runtime& runtime) : runtime_(runtime) {}

    // Asks the current runtime to quit.
    static void Quit();

    bool Focused() const { return focused_; }
    // A change broadcasts OnFocus to every live component.
    void SetFocus(bool focused);
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    friend class Runtime;
    Runtime& runtime_;
    bool focused_ = true;
    bool quitRequested_ = false;
};

}  // namespace engine
