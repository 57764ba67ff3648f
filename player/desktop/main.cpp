// The desktop player: the app in a portrait window, in real time. The mouse is
// the single touch pointer; keys and text go to the selected input field.
//   F5 (held)  shakes the phone        F6  toggles forced offline
// With no display it says so, points to the headless player and exits 2,
// unless --offscreen asks it to draw where nobody sees (screenshots only).
// With --script it runs the steps of a script in the window instead, on the
// manual clock as the headless player does, its screenshots taken from the
// window's own picture.
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/KeyPresses.h"
#include "engine/Log.h"
#include "engine/audio/MixerAudio.h"
#include "engine/devices/FfmpegVideoPlayer.h"
#include "engine/devices/Services.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestPump.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/LogViewer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"
#include "player/common/AppHost.h"
#include "player/common/Flags.h"
#include "player/common/Screenshots.h"
#include "player/common/ScriptRunner.h"
#include "scenes/Scenes.h"

namespace {

using namespace Vornak;
using engine::render::WindowEvent;
using Clock = std::chrono::steady_clock;

constexpr const char* kShakeKey = "F5";
constexpr const char* kOfflineKey = "F6";
constexpr double kFlashSeconds = 0.15;

// Looks the window's key name up in a short table; both Enter keys give K::Return. A name that is
// not listed gives nullopt, and the event loop then passes nothing to the UI.
std::optional<engine::ui::Key> UiKey(const std::string& name) {
    using K = engine::ui::Key;
    static const std::pair<const char*, K> keys[] = {
        {"Escape", K::Escape},
        {"Return", K::Return},
        {"Keypad Enter", K::Return},
        {"Backspace", K::Backspace},
        {"Delete", K::Delete},
        {"Left", K::Left},
        {"Right", K::Right},
        {"Home", K::Home},
        {"End", K::End},
        {"Tab", K::Tab},
    };
    for (auto& [n, k] : keys)
        if (name == n) return k;
    return std::nullopt;
}

// What the timed flags collect, in seconds since the window loop began. The loop erases each entry
// once it is done, so a shot or click happens once. A script run returns before that loop and does
// not read them.
struct Timed {
    std::vector<std::pair<double, std::string>> shots;
    std::vector<std::tuple<double, float, float>> clicks;
    // From when, for how long: as if the shake key were held.
    std::vector<std::pair<double, double>> shakes;
    // 0 means no limit.
    double quitAfter = 0;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Vornak desktop player"};
    Player::HostOptions options;
    options.realClock = true;
    std::string configDir, dataDir, scene = Scenes::kBoot, size = "540x960", script;
    bool offscreen = false;
    Timed timed;
    cli.add_option("--scene", scene, "The scene to load")->capture_default_str();
    cli.add_flag("--offscreen", offscreen,
                 "Draw offscreen, with or without a display: nothing is shown, screenshots work");
    cli.add_option("--size", size, "Window size in pixels, WxH")
        ->capture_default_str()
        ->check([](const std::string& v) {
            // An empty string tells CLI11 the value is fine, a filled one is the error it prints.
            // The parsed numbers are dropped here; the later ParseSize can go unchecked because a
            // bad size has already ended the run.
            int w = 0, h = 0;
            return Player::ParseSize(v, w, h) ? std::string()
                                              : std::string("expected WxH, such as 540x960");
        });
    // Without extra arguments each use of the flag takes exactly one pair, so the flag is repeated
    // for more shots and does not swallow the words after it.
    cli.add_option("--screenshot-after", timed.shots,
                   "SECONDS FILE: write what the window shows as a PNG")
        ->allow_extra_args(false);
    cli.add_option("--click-after", timed.clicks, "SECONDS X Y: click at a window pixel")
        ->allow_extra_args(false);
    cli.add_option("--shake-after", timed.shakes, "SECONDS DURATION: hold the shake key");
    cli.add_option("--quit-after", timed.quitAfter, "Quit after this many seconds");
    cli.add_option("--script", script,
                   "Run the steps of this file in the window, then quit (exit 0 when all held)");
    Player::AddHostFlags(cli, options, configDir, dataDir);
    // The macro returns from main on a bad flag or on --help, so nothing below runs with half-read
    // options. The folders are applied after it because their strings are filled only by the
    // parse.
    CLI11_PARSE(cli, argc, argv);
    Player::ApplyFolders(options, configDir, dataDir);
    // Decided after the parse and before the host is built from the options: a script needs the
    // manual clock whatever else was asked.
    if (!script.empty()) options.realClock = false;
    int width = 0, height = 0;
    Player::ParseSize(size, width, height);

    std::string why;
    auto window = engine::render::Window::Open("Vornak", width, height, &why, offscreen);
    // Exit code 2 means the run could not start, here as for a scene or script that does not load;
    // 1 is kept for a script whose steps did not hold.
    if (!window) {
        std::cerr << "vornak: cannot open a window (" << why << ").\n"
                  << "Without a display, run the headless player instead: vornak-headless --scene "
                  << scene << " [--script FILE]; or draw unseen with --offscreen.\n";
        return 2;
    }

    // Built after the window, so a failed open starts no app, and destroyed before it.
    Player::AppHost host(options);
    engine::Runtime& runtime = host.Runtime();
    // Kept in a local as well, so the key events and the timed shakes below move the same object
    // that the app reads.
    auto accelerometer = std::make_shared<engine::SimulatedAccelerometer>();
    engine::Services::SetAccelerometer(accelerometer);
    // Starts at the clock's epoch, which has passed, so nothing flashes before the hook first
    // runs.
    auto flashUntil = Clock::time_point{};
    auto vibration = std::make_shared<engine::DesktopVibration>();
    // Shows a vibration as a short white flash: the hook only moves the end time, and the overlay
    // compares it with the clock. A second buzz restarts the time and does not add to it: at 2.00
    // s the end is 2.15, and another at 2.10 s makes it 2.25.
    vibration->SetHook([&] {
        flashUntil = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(kFlashSeconds));
    });
    engine::Services::SetVibration(vibration);
    // An ephemeral run does not get the desktop's sound, clipboard, link opener or video player.
    if (!options.ephemeral) {
        engine::Services::SetAudio(std::make_shared<engine::MixerAudio>());
        engine::Services::SetClipboard(std::make_shared<engine::DesktopClipboard>());
        engine::Services::SetUrlOpener(std::make_shared<engine::DesktopUrlOpener>());
        engine::Services::SetVideoPlayerFactory(
            [] { return std::make_unique<engine::FfmpegVideoPlayer>(); });
    }
    engine::WebRequestPump::Attach(runtime);
    engine::render::CanvasRenderer renderer(window->GetPainter());
    // The services, the request pump and the renderer are in place before this, so code that runs
    // while the scene loads already finds them.
    if (!host.LoadScene(scene)) return 2;
    engine::Log::Info("Desktop player: hold {} to shake, {} toggles forced offline", kShakeKey,
                      kOfflineKey);

    auto& ui = engine::ui::UiSystem::Of(runtime);
    // Drawn over the app's picture: first the log viewer, then the flash, so the flash covers the
    // log too.
    auto overlay = [&](engine::render::Painter& painter) {
        if (engine::render::LogViewer::Visible()) engine::render::LogViewer::Draw(painter);
        if (Clock::now() < flashUntil)
            painter.DrawImage(
                {.quad = engine::render::Quad::FromBox({0, 0, static_cast<float>(painter.Width()),
                                                        static_cast<float>(painter.Height())}),
                 .colour = {1, 1, 1, 0.6f}});
    };
    renderer.DrawEachFrame(runtime, overlay);
    if (!script.empty()) {
        std::vector<std::string> lines;
        std::string error;
        if (!Player::ReadScript(script, lines, error)) {
            std::cerr << error << '\n';
            return 2;
        }
        // Each of the script's frames is shown as it is drawn.
        engine::ScopedConnection showing =
            runtime.Hook(engine::FramePhase::EndOfFrame).Connect([&] {
                // Polling goes on so that the window still answers, but only changes that spoil
                // the picture are acted on. Pointer and key events are dropped, so a hand on the
                // mouse cannot disturb the script.
                for (const WindowEvent& e : window->PollEvents())
                    if (e.type == WindowEvent::Type::Resized ||
                        e.type == WindowEvent::Type::Exposed)
                        renderer.Invalidate();
                if (renderer.Painted()) window->Present();
            });
        // No offscreen shots are handed over, since the screenshot step is replaced by one that
        // reads the window.
        Player::InputDriver input = Player::UiInput(nullptr);
        input.screenshot = [&](const std::string& file, std::string& why) {
            // What the window shows now, drawn whole.
            renderer.Invalidate();
            // Invalidate only marks the picture as stale; this step of length 0 draws it before
            // the pixels are read.
            runtime.Step(0);
            return window->GetPainter().WritePng(file, &why);
        };
        Player::ScriptRunner runner(runtime, input, std::cout);
        bool ok = runner.Run(lines);
        host.Quit();
        // Comes after Quit so that requests the app starts while it is quitting are ended as well.
        engine::WebRequest::AbortAll();
        return ok ? 0 : 1;
    }
    // A still frame is not drawn again, nor shown: the window keeps the last picture.
    bool overlayShown = false;
    const auto start = Clock::now();
    // About 60 frames a second.
    const auto frame = std::chrono::microseconds(16667);
    auto next = start;
    bool quit = false;
    while (!quit && runtime.Running()) {
        // Taken once per pass: the events of one poll share it, and a resize among them counts
        // from the next pass on.
        auto mapping = renderer.Mapping();
        for (const WindowEvent& e : window->PollEvents()) {
            using T = WindowEvent::Type;
            engine::ui::Vec2 at = mapping.WindowToCanvas({e.x, e.y});
            switch (e.type) {
                case T::Quit:
                    quit = true;
                    break;
                case T::PointerDown:
                    ui.PointerDown(at);
                    break;
                case T::PointerMove:
                    ui.PointerMove(at);
                    break;
                case T::PointerUp:
                    ui.PointerUp(at);
                    break;
                case T::Text:
                    ui.TextInput(e.text);
                    break;
                case T::FocusGained:
                    runtime.App().SetFocus(true);
                    break;
                case T::FocusLost:
                    runtime.App().SetFocus(false);
                    break;
                case T::KeyDown:
                    // Repeats are kept from KeyPresses but still reach the UI at the end of this
                    // chain, so a held Backspace goes on deleting.
                    if (!e.repeat) engine::KeyPresses::Press(runtime, e.key);
                    if (e.key == kShakeKey) {
                        if (!e.repeat) engine::Log::Info("Desktop player: shaking");
                        accelerometer->SetShaking(true);
                    } else if (e.key == kOfflineKey && !e.repeat) {
                        engine::Reachability::ToggleForcedOffline();
                        engine::Log::Info("Desktop player: forced offline {}",
                                          engine::Reachability::IsForcedOffline() ? "on" : "off");
                    } else if (auto key = UiKey(e.key)) {
                        ui.KeyDown(*key);
                    }
                    break;
                case T::KeyUp:
                    if (e.key == kShakeKey) accelerometer->SetShaking(false);
                    break;
                case T::Resized:
                // An unchanged frame is not drawn again, so a resized or uncovered window must ask
                // for its picture here.
                case T::Exposed:
                    renderer.Invalidate();
                    break;
            }
        }
        // The overlay follows the log viewer and the clock, not the node tree, so its changes have
        // to be reported by hand.
        bool overlayNow = engine::render::LogViewer::Visible() || Clock::now() < flashUntil;
        if (overlayNow || overlayShown) renderer.Invalidate();  // it changes, or has just gone
        overlayShown = overlayNow;
        // A screenshot reads what was drawn: the frames around it are drawn whole.
        double ahead = std::chrono::duration<double>(Clock::now() - start + 2 * frame).count();
        // The margin is two frames, about 33 ms: a shot due at 2.00 s forces whole frames from
        // about 1.97 s until it is written and erased.
        for (const auto& shot : timed.shots)
            if (ahead >= shot.first) renderer.Invalidate();
        runtime.Frame();

        // Measured again after the frame, so the time spent drawing counts towards what is due.
        double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        for (auto it = timed.shots.begin(); it != timed.shots.end();) {
            if (elapsed < it->first) {
                ++it;
                continue;
            }
            std::string error;
            if (window->GetPainter().WritePng(it->second, &error))
                engine::Log::Info("Screenshot written: {}", it->second);
            // Erased whatever the write gave, so a shot is tried once and not on each later frame.
            it = timed.shots.erase(it);
        }
        for (auto it = timed.clicks.begin(); it != timed.clicks.end();) {
            if (elapsed < std::get<0>(*it)) {
                ++it;
                continue;
            }
            window->InjectClick(std::get<1>(*it), std::get<2>(*it));
            it = timed.clicks.erase(it);
        }
        // A running shake stays in the list and is set again each frame; when its time is over it
        // sets false once and is erased. With 3 and 2 the phone shakes from 3 s until the first
        // frame at or after 5 s. Where shakes overlap, the last one handled in a pass wins.
        for (auto it = timed.shakes.begin(); it != timed.shakes.end();) {
            if (elapsed < it->first) {
                ++it;
                continue;
            }
            bool held = elapsed < it->first + it->second;
            accelerometer->SetShaking(held);
            it = held ? std::next(it) : timed.shakes.erase(it);
        }
        // Checked after the shots, so one due at the same moment as the limit is still written.
        if (timed.quitAfter > 0 && elapsed >= timed.quitAfter) quit = true;
        if (renderer.Painted()) window->Present();

        // Counted from the planned time, not from now, so small delays in sleeping do not add up.
        // A frame of 10 ms sleeps about 6.7 ms; one of 50 ms does not sleep, and the lost time is
        // given up.
        next += frame;
        auto now = Clock::now();
        if (next < now) next = now;  // behind: do not race to catch up
        std::this_thread::sleep_until(next);
    }
    // A closed window or the time limit ends the loop; the app still hears of it.
    host.Quit();
    engine::WebRequest::AbortAll();
    return 0;
}
