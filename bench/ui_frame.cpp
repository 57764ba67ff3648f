// Layout and tween time per frame for a long scrolling list: a scroll view
// holding 500 cards of 30 views each, with 2,000 tweens running.
#include <benchmark/benchmark.h>

#include "FeedCards.h"
#include "engine/Engine.h"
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

constexpr int kCards = 500;
using bench::kViewsPerCard;
constexpr int kTweens = 2000;

struct List {
    Runtime rt;
    std::vector<Rect*> animated;

    List() {
        Log::SetConsole(false);
        Node& canvas = rt.CreateHiddenNode("Canvas");
        canvas.AddComponent<Canvas>();
        Node& viewport = canvas.AddChild("Viewport");
        Node& content = bench::AddFeedList(viewport);

        for (int c = 0; c < kCards; ++c) bench::AddFeedCard(content, &animated);
        for (int i = 0; i < kTweens; ++i) {
            Rect& r = *animated[static_cast<std::size_t>(i * 7) % animated.size()];
            if (i % 2 == 0)
                Tweens::Scale(r, 1.2f, 0.8).Loops(-1, LoopType::Yoyo);
            else
                Tweens::Rotate(r, {0, 0, 30}, 1.1).Loops(-1, LoopType::Yoyo).Ease(Ease::OutBack);
        }
        UiSystem::Of(rt).RunLayout();
    }
};

// Steps the tweens, and the layout when asked, as the frame's phases would.
void RunFrames(benchmark::State& state, bool layout) {
    List list;
    UiSystem& ui = UiSystem::Of(list.rt);
    FrameTime time;
    time.delta = time.realDelta = 1.0 / 60;
    for (auto _ : state) {
        ++time.frameCount;
        ui.Tweens().Update(time);
        if (layout) ui.RunLayout();
    }
    state.counters["views"] = static_cast<double>(kCards * kViewsPerCard);
    state.counters["tweens"] = static_cast<double>(ui.Tweens().LiveCount());
}

void BM_LayoutAndTweens(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_LayoutAndTweens)->Unit(benchmark::kMillisecond);

void BM_TweensOnly(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_TweensOnly)->Unit(benchmark::kMillisecond);

// A frame in which one text changes its length: the whole pass runs again.
void BM_OneTextChangesEachFrame(benchmark::State& state) {
    List list;
    UiSystem& ui = UiSystem::Of(list.rt);
    Text* text = list.animated.front()->GetNode().GetComponent<Text>();
    int frame = 0;
    for (auto _ : state) {
        text->SetText(++frame % 2 ? "Team" : "Team 0");
        ui.RunLayout();
    }
}
BENCHMARK(BM_OneTextChangesEachFrame)->Unit(benchmark::kMillisecond);

// The whole frame loop around it (the scroll view's own update included).
void BM_WholeFrame(benchmark::State& state) {
    List list;
    for (auto _ : state) list.rt.Step();
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
