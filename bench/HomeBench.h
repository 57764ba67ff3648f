#pragma once
// The home screen alone in its scene, shown, drawn each frame into an
// offscreen picture, with the drawing timed on its own: what the feed's
// benchmarks run on.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Medians.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/ui/Group.h"
#include "feed/HomeScreenManager.h"
#include "scenes/HomeScreen.h"
#include "scenes/kit/Kit.h"
#include "shell/core/AppState.h"

namespace bench {

struct HomeBench {
    engine::Runtime rt;
    std::unique_ptr<engine::render::Painter> painter;
    std::unique_ptr<engine::render::CanvasRenderer> renderer;
    Vornak::HomeScreenManager* home = nullptr;
    engine::ScopedConnection drawing;
    double drawingSeconds = 0;

    HomeBench(int width, int height) {
        engine::Log::SetConsole(false);
        Vornak::AppState::Reset();
        engine::Screen::SetSize(width, height);
        rt.Scenes().Register("Home", [](engine::Scene& scene) {
            Vornak::Scenes::Kit::Of(scene).Backdrop(scene);
            Vornak::Scenes::AddHomeScreen(scene.Add("Screens"));
        });
        rt.Scenes().Load("Home");
        rt.Step();
        home = Vornak::HomeScreenManager::Instance();
        home->homeCanvasGroup->alpha = 1;
        home->Background->alpha = 1;
        painter = engine::render::Painter::Offscreen(width, height);
        renderer = std::make_unique<engine::render::CanvasRenderer>(*painter);
        // As DrawEachFrame does, with the draw timed on its own.
        drawing = rt.Hook(engine::FramePhase::Draw).Connect([this] {
            auto start = std::chrono::steady_clock::now();
            renderer->Draw(rt);
            drawingSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        rt.Step();
    }
    HomeBench(const HomeBench&) = delete;
    HomeBench& operator=(const HomeBench&) = delete;
    ~HomeBench() { Vornak::AppState::Reset(); }

    // The drawing's share of the timed frames, in ms per iteration.
    void CountDrawing(benchmark::State& state) const {
        state.counters["draw_ms"] =
            benchmark::Counter(drawingSeconds * 1e3, benchmark::Counter::kAvgIterations);
    }
};

// The figure of the run of that benchmark function, 0 when it did not run.
inline double Of(const std::map<std::string, double>& figures, const std::string& function) {
    for (const auto& [name, value] : figures)
        if (name == function || name.starts_with(function + "/")) return value;
    return 0;
}

inline void PrintAgainstBudget(const Medians& medians, double budgetMs,
                               std::initializer_list<std::pair<const char*, const char*>> rows) {
    for (auto [name, what] : rows) {
        double ms = Of(medians.ms, name), draw = Of(medians.drawMs, name);
        std::printf(
            "  %-36s %7.2f ms (drawing %6.2f ms, the rest %5.2f ms)  %5.1f%% of the "
            "budget, %s\n",
            what, ms, draw, ms - draw, 100 * ms / budgetMs, ms <= budgetMs ? "within" : "OVER");
    }
}

}  // namespace bench
