// The headless player: runs a scene frame by frame on the manual clock, until a
// route, a time or the end of a script, and exits 0 only when everything held.
#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/Log.h"
#include "engine/devices/Services.h"
#include "player/common/AppHost.h"
#include "player/common/Flags.h"
#include "player/common/Screenshots.h"
#include "player/common/ScriptRunner.h"
#include "scenes/Scenes.h"

// The script, the wait for a route and the extra frames are optional stages that run in this order
// on one ScriptRunner. They share the ok flag: the first stage that fails skips those after it and
// makes the exit code 1. Code 2 is for a scene or script that could not be loaded.
int main(int argc, char** argv) {
    using namespace Vornak;
    CLI::App cli{"Vornak headless player"};
    Player::HostOptions options;
    std::string configDir, dataDir, scene = Scenes::kBoot, script, untilRoute;
    double timeout = 30;
    int frames = 0;
    bool quiet = false;
    std::string shotSize = "1080x1920", lastFrame;
    cli.add_option("--scene", scene, "The scene to load")->capture_default_str();
    cli.add_option("--script", script, "Run the steps of this file");
    cli.add_option("--until-route", untilRoute, "Run until the router enters this route");
    cli.add_option("--timeout", timeout, "Seconds of game time before --until-route fails")
        ->capture_default_str();
    cli.add_option("--frames", frames, "Run this many frames (after the script or route)");
    cli.add_flag("--quiet", quiet, "Only warnings and errors in the log");
    cli.add_option("--shot-size", shotSize, "Pixel size of screenshots, WxH")
        ->capture_default_str()
        ->check([](const std::string& v) {
            int w = 0, h = 0;
            return Player::ParseSize(v, w, h) ? std::string()
                                              : std::string("expected WxH, such as 540x960");
        });
    cli.add_option(
        "--last-frame", lastFrame,
        "At the end, write a PNG of the last frame here and say on which route it ended");
    Player::AddHostFlags(cli, options, configDir, dataDir);
    CLI11_PARSE(cli, argc, argv);
    Player::ApplyFolders(options, configDir, dataDir);
    // Set before the host is built, so its start is quiet too.
    if (quiet) engine::Log::SetLevel(engine::LogLevel::Warning);

    Player::AppHost host(options);
    // The script's "shake" step moves it.
    engine::Services::SetAccelerometer(std::make_shared<engine::SimulatedAccelerometer>());
    if (!host.LoadScene(scene)) return 2;

    int shotWidth = 0, shotHeight = 0;
    // The flag's check has already refused a malformed size.
    Player::ParseSize(shotSize, shotWidth, shotHeight);
    // Serves both the script's screenshots and --last-frame.
    Player::OffscreenShots shots(host.Runtime(), shotWidth, shotHeight);
    Player::ScriptRunner runner(host.Runtime(), Player::UiInput(&shots), std::cout);
    bool ok = true;
    if (!script.empty()) {
        std::vector<std::string> lines;
        std::string error;
        if (!Player::ReadScript(script, lines, error)) {
            std::cerr << error << '\n';
            return 2;
        }
        ok = runner.Run(lines);
    }
    // Written as a script step so that it waits and reports like one. A route Home with the
    // default timeout becomes "wait-route Home 30.000000", since to_string gives six decimals.
    if (ok && !untilRoute.empty())
        ok = runner.RunStep("wait-route " + untilRoute + " " + std::to_string(timeout), 0);
    if (ok && frames > 0) ok = runner.RunStep("frames " + std::to_string(frames), 0);
    // Done even when a stage failed, so the picture and route show where the run stopped. A
    // picture that cannot be written is reported but leaves the exit code alone.
    if (!lastFrame.empty()) {
        std::string error;
        std::cout << "Ended on the route " << runner.CurrentRoute() << " after "
                  << host.Runtime().Time().time << " s of game time; ";
        if (shots.Take(lastFrame, error))
            std::cout << "the last frame is in " << lastFrame << '\n';
        else
            std::cout << "the last frame could not be written (" << error << ")\n";
    }
    // Comes after the last frame, so the picture shows the app before it is told to quit.
    host.Quit();
    return ok ? 0 : 1;
}
