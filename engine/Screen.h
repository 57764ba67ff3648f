#pragma once
// The screen settings the app writes and the players read. The values are
// only held here: the players apply them (window, frame pacing, input) and
// tests read back what the app asked for. Safe from any thread.
namespace engine {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct ScreenSettings {
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleep = -2;  // the system's own setting
    static constexpr int kDefaultFrameRate = -1;

    int width = 1080;
    int height = 1920;
    ScreenRect safeArea{0, 0, 1080, 1920};
    int sleepTimeout = kSystemSleep;          // seconds, or one of the above
    int targetFrameRate = kDefaultFrameRate;  // frames per second
    bool multiTouch = true;
    bool hideKeyboardInput = false;  // the on-screen keyboard's input line
    friend bool operator==(const ScreenSettings&, const ScreenSettings&) = default;
};

class Screen {
public:
    static ScreenSettings Get();
    static int Width() { return Get().width; }
    static int Height() { return Get().height; }
    static ScreenRect SafeArea() { return Get().safeArea; }

    static void SetSize(int width, int height);
    static void SetSafeArea(ScreenRect area);
    static void SetSleepTimeout(int seconds);
    static void SetTargetFrameRate(int framesPerSecond);
    static void SetMultiTouch(bool on);
    static void SetHideKeyboardInput(bool hide);

    // Counts every change, so a player applies settings only when they moved.
    static unsigned long Revision();
    // Back to the defaults (tests).
    static void Reset();
};

}  // namespace engine
