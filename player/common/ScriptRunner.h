#pragma once
// Runs a scripted session on the manual clock, one step a line:
//   wait-route ROUTE [SECONDS]   until the router's current route is ROUTE (default 30 s)
//   expect-route ROUTE           the current route is ROUTE now
//   go ROUTE                     asks the router for ROUTE, as a menu would
//   wait-node PATH [SECONDS]     until the node at PATH is active in the hierarchy
//   tap PATH...                  pointer down and up on the node at PATH
//   reveal PATH...               scrolls the node's scroll view to bring it to the middle
//   swipe DX DY PATH...          drags from the node's middle by (DX, DY) canvas units, y up
//   type PATH TEXT...            types TEXT into the input at PATH
//   shake SECONDS                holds a simulated shake for that long
//   choose PATH INDEX            opens the drop-down at PATH and picks option INDEX
//   network on|off               lifts or forces the network's absence
//   wait-log TEXT...             until some log line contains TEXT (30 s)
//   wait-text TEXT...            until an active text view shows exactly TEXT (30 s)
//   wait-text-at PATH | TEXT...  until the text view at PATH (or the first one
//                                under it) shows exactly TEXT (30 s)
//   advance SECONDS              runs frames for that much game time
//   frames N                     runs N frames
//   focus on|off                 the application gains or loses focus
//   key NAME                     a keyboard key goes down ("Space"), seen next frame
//   log-contains TEXT...         some log line contains TEXT
//   dump [FILE]                  the node tree as JSON, to FILE or the output
//   screenshot FILE              a PNG of what is shown
// Blank lines and lines starting with "#" are skipped. PATH is a path of node
// names from a scene's top level ("Canvas/Popup/OkButton"); PATH... takes the
// rest of the line, so its names may hold blanks ("Feed/EVENT: evt-1/Open").
#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/ui/Geometry.h"

namespace Vornak::Player {

// What a step needs from the UI and the renderer; each answers false with a
// reason when it cannot.
struct InputDriver {
    std::function<bool(engine::Node&, std::string& error)> tap;
    std::function<bool(engine::Node&, const std::string& text, std::string& error)> type;
    std::function<bool(const std::string& file, std::string& error)> screenshot;
};

struct StepResult {
    int line = 0;
    std::string step;
    bool ok = false;
    std::string detail;
};

class ScriptRunner {
public:
    ScriptRunner(engine::Runtime& runtime, InputDriver input, std::ostream& out);

    // Runs every step, printing each outcome; true when all held.
    bool Run(const std::vector<std::string>& lines);
    bool RunStep(const std::string& line, int number);
    const std::vector<StepResult>& Results() const { return results_; }
    // The router's current route, or "<none>".
    std::string CurrentRoute();

    // One frame of game time, paced as the steps' frames are.
    void Frame();

    static constexpr double kFrame = 1.0 / 60.0;

private:
    bool Swipe(engine::Node& node, engine::ui::Vec2 by, std::string& detail);
    // Scrolls the nearest scroll view above `node` so that `node` is centred.
    bool Reveal(engine::Node& node, std::string& detail);
    // Some active text view shows exactly `text`.
    bool ShowsText(const std::string& text);
    bool runUntil(const std::function<bool()>& pred, double seconds);
    void runFor(double seconds);

    engine::Runtime& runtime_;
    InputDriver input_;
    std::ostream& out_;
    std::vector<StepResult> results_;
    // When the last frame began: a paced frame ends a frame's length after it.
    std::chrono::steady_clock::time_point frameBegan_ = std::chrono::steady_clock::now();
};

bool ReadScript(const std::string& file, std::vector<std::string>& lines, std::string& error);

}  // namespace Vornak::Player
