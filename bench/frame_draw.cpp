// Whole frames of a scrolling feed, drawn: a scroll view of 500 or 5,000 cards
// of 30 views each with 2,000 tweens running on them, stepped through the
// frame loop with the renderer drawing in its Draw phase into an offscreen
// picture of 540 × 960 or 1080 × 1920. The same few cards are on screen
// whatever the length. Also a still frame (no tweens) and a screenshot.
// Prints each drawn frame against the undrawn frame (its anchor) and the long
// feed against the short one, medians of the repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "FeedCards.h"
#include "Medians.h"
#include "engine/Engine.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;
using namespace engine::ui;

using bench::kViewsPerCard;
// Spread over the animated rects, so a feed with fewer rects than this has several tweens on some
// of them.
constexpr int kTweens = 2000;

// The scene that the benchmarks here step: a hidden canvas holding a viewport with the card list.
// It draws nothing itself; a benchmark that wants drawing hooks a renderer to rt afterwards.
struct Feed {
    Runtime rt;
    // Filled by AddFeedCard and read only in the constructor, to pick the tweens' targets.
    std::vector<Rect*> animated;

    Feed(int cards, bool tweens) {
        Log::SetConsole(false);
        Node& canvas = rt.CreateHiddenNode("Canvas");
        canvas.AddComponent<Canvas>();
        Node& viewport = canvas.AddChild("Viewport");
        Node& content = bench::AddFeedList(viewport, {0.95f, 0.95f, 0.97f, 1});

        for (int c = 0; c < cards; ++c)
            bench::AddFeedCard(content, &animated, Color{0.2f, 0.4f, 0.8f, 1});
        if (tweens)
            for (int i = 0; i < kTweens; ++i) {
                // A stride of 7 scatters the tweens, so i = 100 takes index 700, wrapped by the
                // list's size. The list must not be empty here, or the remainder divides by zero.
                Rect& r = *animated[static_cast<std::size_t>(i * 7) % animated.size()];
                // Even i scales and odd i rotates, which gives 1,000 tweens of each kind.
                if (i % 2 == 0)
                    Tweens::Scale(r, 1.2f, 0.8).Loops(-1, LoopType::Yoyo);
                else
                    Tweens::Rotate(r, {0, 0, 30}, 1.1)
                        .Loops(-1, LoopType::Yoyo)
                        .Ease(Ease::OutBack);
            }
        // Lays out the whole feed before any frame is stepped, which keeps this first pass out of
        // the timed loops.
        UiSystem::Of(rt).RunLayout();
    }
};

// args: cards, width (0: not drawn), height.
void BM_Frame(benchmark::State& state) {
    Feed feed(static_cast<int>(state.range(0)), true);
    int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    // Destruction runs backwards through these: the connection goes before the renderer its lambda
    // uses, the renderer before its painter, and the feed's runtime last.
    std::unique_ptr<render::Painter> painter;
    std::unique_ptr<render::CanvasRenderer> renderer;
    ScopedConnection drawing;
    double drawing_s = 0;
    // With width 0 nothing is connected to the Draw phase, so the same loop times the bare frame
    // that main uses as the anchor.
    if (width > 0) {
        painter = render::Painter::Offscreen(width, height);
        renderer = std::make_unique<render::CanvasRenderer>(*painter);
        // As DrawEachFrame does, with the draw timed on its own.
        drawing = feed.rt.Hook(FramePhase::Draw).Connect([&] {
            auto start = std::chrono::steady_clock::now();
            renderer->Draw(feed.rt);
            drawing_s +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
    }
    for (int i = 0; i < 3; ++i) feed.rt.Step();  // text measured by the font, uploads made
    // Drops what the hook added during the warm-up frames, so that draw_ms covers the timed frames
    // alone.
    drawing_s = 0;
    for (auto _ : state) feed.rt.Step();
    if (renderer) {
        state.counters["views"] = static_cast<double>(renderer->DrawnViews());
        state.counters["walked"] = static_cast<double>(renderer->WalkedNodes());
        // kAvgIterations divides the total by the iterations: 0.5 s of drawing over 100 frames is
        // reported as 5 ms.
        state.counters["draw_ms"] =
            benchmark::Counter(drawing_s * 1e3, benchmark::Counter::kAvgIterations);
    }
}
// The argument names and values become part of the run's name, such as
// "BM_Frame/cards:500/w:540/h:960". main looks results up by that exact text, so a change here
// needs the same change there.
BENCHMARK(BM_Frame)
    ->ArgNames({"cards", "w", "h"})
    ->Args({500, 0, 0})
    ->Args({500, 540, 960})
    ->Args({500, 1080, 1920})
    ->Args({5000, 0, 0})
    ->Args({5000, 540, 960})
    ->Args({5000, 1080, 1920})
    ->Unit(benchmark::kMillisecond);

// Nothing moves: the frame should cost what an undrawn one does.
void BM_StillFrame(benchmark::State& state) {
    Feed feed(500, false);
    auto painter = render::Painter::Offscreen(540, 960);
    render::CanvasRenderer renderer(*painter);
    renderer.DrawEachFrame(feed.rt);
    for (int i = 0; i < 3; ++i) feed.rt.Step();
    for (auto _ : state) feed.rt.Step();
}
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMillisecond);

// The frames stepped beforehand leave a finished picture in the painter. The loop then only writes
// that picture out, over the same file each time, with no frame stepped in between.
void BM_Screenshot(benchmark::State& state) {
    Feed feed(500, false);
    auto painter = render::Painter::Offscreen(1080, 1920);
    render::CanvasRenderer renderer(*painter);
    renderer.DrawEachFrame(feed.rt);
    for (int i = 0; i < 3; ++i) feed.rt.Step();
    std::string file =
        (std::filesystem::temp_directory_path() / "bench_frame_draw_shot.png").string();
    for (auto _ : state) painter->WritePng(file);
    std::filesystem::remove(file);
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond);

}  // namespace

// The goals are only printed beside the results; missing one does not change the exit code.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::Medians medians;
    benchmark::RunSpecifiedBenchmarks(&medians);
    // A benchmark left out by a filter has no entry and reads as 0, which the ratios below guard
    // against before dividing.
    auto get = [&](const std::string& name) {
        auto it = medians.ms.find(name);
        return it == medians.ms.end() ? 0.0 : it->second;
    };
    auto frame = [&](int cards, int w, int h) {
        return get("BM_Frame/cards:" + std::to_string(cards) + "/w:" + std::to_string(w) +
                   "/h:" + std::to_string(h));
    };
    std::printf("\nmedian ms, ratios in this run:\n");
    for (int cards : {500, 5000}) {
        // Each card count has its own anchor, so the ratio shows what drawing adds at that length:
        // 3 ms drawn against 1.5 ms undrawn prints x2.00.
        double anchor = frame(cards, 0, 0);
        for (auto [w, h, goal] : {std::tuple{540, 960, 4.0}, std::tuple{1080, 1920, 8.0}}) {
            double drawn = frame(cards, w, h);
            std::printf(
                "%5d cards %4dx%-4d  frame %7.2f ms (goal <= %.0f)  x%.2f the undrawn "
                "frame (%.2f ms)\n",
                cards, w, h, drawn, goal, anchor > 0 ? drawn / anchor : 0.0, anchor);
        }
    }
    // Looks up the time spent in the renderer alone, since the whole frame also holds the work
    // outside drawing. 1.1 ms for the long feed against 1.0 ms for the short one gives x1.10,
    // within the goal.
    auto draw = [&](int cards, int w, int h) {
        auto it = medians.drawMs.find("BM_Frame/cards:" + std::to_string(cards) +
                                      "/w:" + std::to_string(w) + "/h:" + std::to_string(h));
        return it == medians.drawMs.end() ? 0.0 : it->second;
    };
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        double shortFeed = draw(500, w, h), longFeed = draw(5000, w, h);
        std::printf(
            "draw %4dx%-4d  5,000 cards %.2f ms / 500 cards %.2f ms = x%.2f (goal <= "
            "1.2)\n",
            w, h, longFeed, shortFeed, shortFeed > 0 ? longFeed / shortFeed : 0.0);
    }
    // The anchor here still runs its tweens, while the still frame has none but is drawn.
    double still = get("BM_StillFrame"), anchor = frame(500, 0, 0);
    std::printf("still frame %.3f ms, x%.2f the undrawn moving frame\n", still,
                anchor > 0 ? still / anchor : 0.0);
    std::printf("screenshot 1080x1920 %.1f ms\n", get("BM_Screenshot"));
    benchmark::Shutdown();
    return 0;
}
