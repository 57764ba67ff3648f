// Layout and tween time per frame for a long scrolling list: a scroll view
// holding 500 cards of 30 views each, with 2,000 tweens running.
#include <benchmark/benchmark.h>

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
constexpr int kViewsPerCard = 30;
constexpr int kTweens = 2000;

struct List {
    Runtime rt;
    std::vector<Rect*> animated;

    List() {
        Log::SetConsole(false);
        Node& canvas = rt.CreateHiddenNode("Canvas");
        canvas.AddComponent<Canvas>();
        Node& viewport = canvas.AddChild("Viewport");
        RectOf(viewport).Stretch();
        viewport.AddComponent<ui::Image>();
        viewport.AddComponent<Mask>();
        auto& scroll = viewport.AddComponent<ScrollView>();
        Node& content = viewport.AddChild("Content");
        Rect& cr = RectOf(content);
        cr.SetAnchors({0, 1}, {1, 1});
        cr.pivot = {0.5f, 1};
        scroll.content = Ref(cr);
        auto& list = content.AddComponent<VerticalLayout>();
        list.spacing = 20;
        list.childControlHeight = list.childControlWidth = true;
        list.childForceExpandHeight = false;
        content.AddComponent<FitToContent>().verticalFit = FitToContent::Fit::PreferredSize;

        for (int c = 0; c < kCards; ++c) {
            // A card: a group, a header row, a body column and a footer row: 30 views in all.
            Node& card = content.AddChild("Card");
            card.AddComponent<Group>();
            card.AddComponent<ui::Image>();
            auto& column = card.AddComponent<VerticalLayout>();
            column.padding = {20, 20, 20, 20};
            column.spacing = 10;
            column.childControlHeight = column.childControlWidth = true;
            column.childForceExpandHeight = false;
            int views = 1;
            for (int r = 0; r < 3; ++r) {
                Node& row = card.AddChild("Row");
                auto& h = row.AddComponent<HorizontalLayout>();
                h.spacing = 8;
                h.childControlWidth = h.childControlHeight = true;
                ++views;
                for (int i = 0; i < 8 && views < kViewsPerCard; ++i, ++views) {
                    Node& cell = row.AddChild("Cell");
                    if (i % 2 == 0) {
                        auto& t = cell.AddComponent<Text>();
                        t.SetText("Team " + std::to_string(i));
                        t.fontSize = 36;
                    } else {
                        cell.AddComponent<ui::Image>();
                        cell.AddComponent<LayoutElement>().preferredHeight = 80;
                    }
                    animated.push_back(&RectOf(cell));
                }
            }
        }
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
