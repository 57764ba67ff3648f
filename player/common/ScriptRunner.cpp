/*
 * Carries out a script one line at a time and keeps a result for each step. Run skips blank lines
 * and "#" lines and hands the others to RunStep, which splits the line into words, picks a branch
 * by the first word and records whether the step held. Steps that wait or let time pass go through
 * runUntil and runFor, which advance the runtime through Frame, so pacing against real time is
 * decided in one place. A failed step does not end the script, but a runtime that has stopped
 * does.
 */
#include "player/common/ScriptRunner.h"

#include "engine/ui/Rect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"

#include <charconv>
#include <fstream>
#include <ostream>
#include <sstream>

#include <chrono>
#include <thread>

#include "backend/http/RequestThread.h"
#include "engine/KeyPresses.h"
#include "engine/Log.h"
#include "engine/devices/Services.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "player/common/TreeDump.h"
#include "shell/core/RouterManager.h"

namespace Vornak::Player {
namespace {

// Runs of blanks collapse here, so a word's index says nothing about its place in the line; steps
// whose last argument may hold blanks use rest instead.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The words from index `from` on, as the line had them.
std::string rest(const std::string& line, std::size_t from) {
    // Each turn skips one word with the blanks before it. For "swipe 10 0 Feed/EVENT: evt-1/Open"
    // and `from` 3, three turns pass "swipe", "10" and "0", and the path is returned whole. A line
    // with too few words gives an empty string.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < from; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    pos = line.find_first_not_of(" \t", pos);
    return pos == std::string::npos ? std::string() : line.substr(pos);
}

// The whole text must be a number: "5s" is refused, and so is "+5", since from_chars takes a minus
// sign but no plus. `out` may have been written even when the answer is false.
bool signedNumber(const std::string& text, double& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Zero passes. NaN does not, since no comparison with it holds.
bool number(const std::string& text, double& out) {
    return signedNumber(text, out) && out >= 0;
}

}  // namespace

// The runtime and the stream are held by reference and must outlive the runner; the input
// functions are moved in.
ScriptRunner::ScriptRunner(engine::Runtime& runtime, InputDriver input, std::ostream& out)
    : runtime_(runtime), input_(std::move(input)), out_(out) {}

// The router is looked up on each call, so a wait may begin before there is one.
std::string ScriptRunner::CurrentRoute() {
    auto* router = runtime_.FindFirst<RouterManager>();
    return router && router->CurrentRouteKey ? *router->CurrentRouteKey : std::string("<none>");
}

// Game time runs as fast as frames allow, except while a request is on the wire:
// then a frame takes its length in real time, so a time-out in a script means
// what it says against a real server. The wait is on the transfers' sockets,
// and a reply that lands ends it: that frame runs at once and delivers it (game
// time gains less than a frame on real time per reply). The threaded client's
// sockets are out of reach, so while only it is out the frame sleeps.
void ScriptRunner::Frame() {
    // The cast is needed because the clock counts whole ticks while kFrame is a fraction of a
    // second. If the last frame began 10 ms ago, about 6.7 ms are left to wait.
    const auto until =
        frameBegan_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                          std::chrono::duration<double>(kFrame));
    const bool threaded = Trelmo::Request::RequestThread::Running() > 0;
    // When both clients have requests out and the socket wait answers false, the frame still lasts
    // until `until`; if that moment has passed, sleep_until returns at once.
    if (engine::WebRequest::ActiveCount() > 0) {
        if (!engine::WebRequest::WaitForReplies(until) && threaded)
            std::this_thread::sleep_until(until);
    } else if (threaded) {
        std::this_thread::sleep_until(until);
    }
    // Taken after the wait and before the step, so the time the step itself uses counts towards
    // the next frame's length. Frames that did not wait set it too, which keeps the first paced
    // one from measuring against an old start.
    frameBegan_ = std::chrono::steady_clock::now();
    runtime_.Step(kFrame);
}

// The condition is tested before any frame runs, so one that already holds costs no game time, and
// once more after the last frame. With zero seconds it is tested exactly once.
bool ScriptRunner::runUntil(const std::function<bool()>& pred, double seconds) {
    double end = runtime_.Time().time + seconds;
    while (!pred()) {
        // Sums of sixtieths can fall a hair short of `end`; without the tolerance that would cost
        // one frame too many. A stopped runtime ends the wait as a failure, since its clock would
        // not reach the end.
        if (runtime_.Time().time >= end - 1e-9 || !runtime_.Running()) return false;
        Frame();
    }
    return true;
}

// Runs whole frames and so rounds up: 0.02 s takes two frames, zero takes none.
void ScriptRunner::runFor(double seconds) {
    double end = runtime_.Time().time + seconds;
    while (runtime_.Time().time < end - 1e-9 && runtime_.Running()) Frame();
}

bool ScriptRunner::Run(const std::vector<std::string>& lines) {
    bool all = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The "\r" is in the set so that an empty line of a file with Windows line ends still
        // counts as blank.
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        // Skipped lines are counted in `i`, so the printed number matches the line in the script
        // file.
        if (!RunStep(line.substr(first), static_cast<int>(i + 1))) all = false;
        if (!runtime_.Running()) break;
    }
    // results_ is not cleared between calls, so these totals include steps run earlier on the same
    // runner, while the returned value covers this call alone.
    std::size_t failed = 0;
    for (auto& r : results_) failed += r.ok ? 0 : 1;
    out_ << "script: " << results_.size() - failed << " passed, " << failed << " failed\n";
    return all;
}

// The whole text is compared: "Taps: 1" is not found in a view that shows "Taps: 10".
bool ScriptRunner::ShowsText(const std::string& text) {
    for (engine::ui::Text* view : runtime_.FindAll<engine::ui::Text>(false))
        if (view->GetText() == text) return true;
    return false;
}

bool ScriptRunner::Swipe(engine::Node& node, engine::ui::Vec2 by, std::string& detail) {
    engine::ui::Rect* rect = engine::ui::FindRect(node);
    if (!rect || !node.ActiveInHierarchy()) {
        detail = "not shown: " + node.Path();
        return false;
    }
    auto& ui = engine::ui::UiSystem::Of(runtime_);
    // Taken once, before the press. The drag may move the node itself, and the later positions
    // must be measured from where the pointer went down.
    const engine::ui::Vec2 from = rect->WorldRect().Centre();
    constexpr int kSteps = 6;
    ui.PointerDown(from);
    Frame();
    for (int i = 1; i <= kSteps; ++i) {
        // A swipe by 60 units passes through 10, 20 and so on to 60, with a frame after each move
        // so that the UI sees a drag and not a jump. The press and the release get a frame too,
        // eight in all. The cast keeps the division from being done in whole numbers, which would
        // give 0 until the last step.
        ui.PointerMove(from + by * (static_cast<float>(i) / kSteps));
        Frame();
    }
    ui.PointerUp(from + by);
    Frame();
    return true;
}

bool ScriptRunner::Reveal(engine::Node& node, std::string& detail) {
    engine::ui::Rect* target = engine::ui::FindRect(node);
    engine::ui::ScrollView* view = nullptr;
    // The walk starts at the parent, so a scroll view on the node itself is not considered, and it
    // stops at the nearest one above.
    for (engine::Node* up = node.Parent(); up && !view; up = up->Parent())
        view = up->GetComponent<engine::ui::ScrollView>();
    if (!target || !view || !view->content) {
        detail = "not in a scroll view";
        return false;
    }
    // Moves the content so the node's centre meets the view's; the view keeps
    // its content within its edges as a drag would.
    engine::ui::Rect& viewRect = *engine::ui::FindRect(view->GetNode());
    // With the view's centre at y 500 and the node's at 200 the gap is 300, and the content is
    // moved up by that much. An axis the view does not scroll is left alone.
    engine::ui::Vec2 gap = viewRect.WorldRect().Centre() - target->WorldRect().Centre();
    engine::ui::Vec2 at = view->content->anchorOffset;
    if (view->vertical) at.y += gap.y;
    if (view->horizontal) at.x += gap.x;
    view->content->anchorOffset = at;
    // Movement still under way could carry the content off the place just set.
    view->StopMovement();
    return true;
}

bool ScriptRunner::RunStep(const std::string& rawLine, int number_) {
    // A "\r" left at the end would otherwise become part of a TEXT or PATH that takes the rest of
    // the line.
    std::string line = rawLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    auto w = words(line);
    StepResult result{number_, line, false, {}};
    double start = runtime_.Time().time;
    // When words are missing this sets the reason and makes the branch's condition false. The
    // chain then falls through to its last test, which keeps a reason already given and says
    // "unknown step" only when there is none.
    auto need = [&](std::size_t n) {
        if (w.size() >= n) return true;
        result.detail = "missing argument";
        return false;
    };
    auto findNode = [&](const std::string& path) -> engine::Node* {
        engine::Node* node = runtime_.Find(path, true);
        if (!node) result.detail = "no node at " + path;
        return node;
    };
    const std::string& verb = w.empty() ? line : w[0];
    double seconds = 0;

    if (verb == "wait-route" && need(2)) {
        double timeout = 30;
        if (w.size() > 2 && !number(w[2], timeout))
            result.detail = "bad time-out";
        else {
            result.ok = runUntil([&] { return CurrentRoute() == w[1]; }, timeout);
            if (!result.ok) result.detail = "still on " + CurrentRoute();
        }
    } else if (verb == "go" && need(2)) {
        auto* router = runtime_.FindFirst<RouterManager>();
        result.ok = router != nullptr;
        if (router)
            router->GoTo(w[1]);
        else
            result.detail = "no router";
    } else if (verb == "expect-route" && need(2)) {
        result.ok = CurrentRoute() == w[1];
        if (!result.ok) result.detail = "on " + CurrentRoute();
    } else if (verb == "wait-node" && need(2)) {
        double timeout = 30;
        if (w.size() > 2 && !number(w[2], timeout))
            result.detail = "bad time-out";
        else {
            // The node is looked up anew for each test, as it may not exist yet when the wait
            // begins.
            result.ok = runUntil(
                [&] {
                    engine::Node* n = runtime_.Find(w[1], true);
                    return n && n->ActiveInHierarchy();
                },
                timeout);
            if (!result.ok) result.detail = "not active: " + w[1];
        }
    } else if (verb == "tap" && need(2)) {
        if (engine::Node* node = findNode(rest(line, 1))) {
            if (!input_.tap)
                result.detail = "no UI input in this build";
            else
                result.ok = input_.tap(*node, result.detail);
            // One frame lets the effects of the tap show before the next step looks.
            if (result.ok) Frame();
        }
    } else if (verb == "reveal" && need(2)) {
        if (engine::Node* node = findNode(rest(line, 1))) {
            result.ok = Reveal(*node, result.detail);
            if (result.ok) Frame();
        }
    } else if (verb == "swipe" && need(4)) {
        double dx = 0, dy = 0;
        if (!signedNumber(w[1], dx) || !signedNumber(w[2], dy)) {
            result.detail = "bad distance";
        } else if (engine::Node* node = findNode(rest(line, 3))) {
            result.ok =
                Swipe(*node, {static_cast<float>(dx), static_cast<float>(dy)}, result.detail);
        }
    } else if (verb == "type" && need(3)) {
        // The path is a single word here, because the text takes the rest of the line.
        if (engine::Node* node = findNode(w[1])) {
            if (!input_.type)
                result.detail = "no UI input in this build";
            else
                result.ok = input_.type(*node, rest(line, 2), result.detail);
            if (result.ok) Frame();
        }
    } else if (verb == "shake" && need(2)) {
        // The pointer form of the cast gives null for another kind of accelerometer, which is
        // reported below as a failed step.
        auto* simulated =
            dynamic_cast<engine::SimulatedAccelerometer*>(&engine::Services::Accelerometer());
        if (!number(w[1], seconds))
            result.detail = "bad seconds";
        else if (!simulated)
            result.detail = "the accelerometer is not simulated";
        else {
            simulated->SetShaking(true);
            runFor(seconds);
            simulated->SetShaking(false);
            result.ok = true;
        }
    } else if (verb == "choose" && need(3)) {
        double index = 0;
        if (engine::Node* node = findNode(w[1])) {
            auto* dropdown = node->GetComponent<engine::ui::Dropdown>();
            if (!dropdown)
                result.detail = "no drop-down at " + w[1];
            else if (!number(w[2], index) || index < 0 ||
                     index >= static_cast<double>(dropdown->Options().size()))
                result.detail = "no option " + w[2];
            else if (!dropdown->IsInteractable())
                result.detail = "the drop-down is not interactable";
            else {
                dropdown->Show();
                // A fraction is cut off, so "1.5" picks option 1. The range was checked on the
                // double, before the cast, so a huge number cannot overflow the int.
                dropdown->Choose(static_cast<int>(index));
                Frame();
                result.ok = true;
            }
        }
    } else if (verb == "network" && need(2)) {
        if (w[1] != "on" && w[1] != "off")
            result.detail = "network on or off";
        else {
            engine::Reachability::SetForcedOffline(w[1] == "off");
            Frame();
            result.ok = true;
        }
    } else if (verb == "wait-log" && need(2)) {
        const std::string text = rest(line, 1);
        result.ok = runUntil([&] { return engine::Log::Contains(text); }, 30);
        if (!result.ok) result.detail = "no such log line";
    } else if (verb == "wait-text" && need(2)) {
        const std::string text = rest(line, 1);
        result.ok = runUntil([&] { return ShowsText(text); }, 30);
        if (!result.ok) result.detail = "no text shows it";
    } else if (verb == "wait-text-at" && need(2)) {
        const std::string args = rest(line, 1);
        // The first " | " splits the line, so the text may hold more of them but the path may not.
        const auto bar = args.find(" | ");
        if (bar == std::string::npos) {
            result.detail = "PATH | TEXT";
        } else {
            const std::string path = args.substr(0, bar), text = args.substr(bar + 3);
            // Keeps the last text seen for the failure message, even if the node has gone by then.
            std::string shown = "<no node>";
            // Found again each frame: the node may be rebuilt while waiting.
            result.ok = runUntil(
                [&] {
                    engine::Node* node = runtime_.Find(path, true);
                    if (!node) return false;
                    auto* view = node->FindInSubtree<engine::ui::Text>(true);
                    shown = view ? view->GetText() : "<no text view>";
                    return view && shown == text;
                },
                30);
            if (!result.ok) result.detail = "shows " + shown;
        }
    } else if (verb == "advance" && need(2)) {
        if (!number(w[1], seconds))
            result.detail = "bad seconds";
        else {
            runFor(seconds);
            result.ok = true;
        }
    } else if (verb == "frames" && need(2)) {
        double frames = 0;
        if (!number(w[1], frames))
            result.detail = "bad count";
        else {
            // The count is cut to a whole number, and a runtime that stops early ends the loop
            // without failing the step.
            for (int i = 0; i < static_cast<int>(frames) && runtime_.Running(); ++i) Frame();
            result.ok = true;
        }
    } else if (verb == "key" && need(2)) {
        engine::KeyPresses::Press(runtime_, w[1]);
        Frame();
        result.ok = true;
    } else if (verb == "focus" && need(2)) {
        if (w[1] != "on" && w[1] != "off")
            result.detail = "focus on or off";
        else {
            runtime_.App().SetFocus(w[1] == "on");
            Frame();
            result.ok = true;
        }
    } else if (verb == "log-contains" && need(2)) {
        result.ok = engine::Log::Contains(rest(line, 1));
        if (!result.ok) result.detail = "no such log line";
    } else if (verb == "dump") {
        std::string tree = DumpTree(runtime_);
        if (w.size() > 1) {
            std::ofstream file(w[1]);
            file << tree << '\n';
            result.ok = static_cast<bool>(file);
            if (!result.ok) result.detail = "cannot write " + w[1];
        } else {
            out_ << tree << '\n';
            result.ok = true;
        }
    } else if (verb == "screenshot" && need(2)) {
        // UiInput leaves this function empty when it is given no OffscreenShots.
        if (!input_.screenshot)
            result.detail = "no renderer in this build";
        else
            result.ok = input_.screenshot(w[1], result.detail);
    } else if (result.detail.empty()) {
        result.detail = "unknown step";
    }

    out_ << "step " << number_ << ": " << (result.ok ? "ok  " : "FAIL") << "  " << line;
    if (!result.detail.empty()) out_ << "  (" << result.detail << ")";
    out_ << "  [t=" << runtime_.Time().time << " s, +" << runtime_.Time().time - start << " s]\n";
    results_.push_back(std::move(result));
    // Read from the list, since `result` has been moved from.
    return results_.back().ok;
}

// Lines are appended to what `lines` holds. Blank ones are kept, so that Run's numbering follows
// the file.
bool ReadScript(const std::string& file, std::vector<std::string>& lines, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return true;
}

}  // namespace Vornak::Player
