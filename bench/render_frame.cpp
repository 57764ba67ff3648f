// The cost of drawing one frame of 500 cards of 30 views each into the
// offscreen surface at 1080 × 1920: laid out as a feed (a few cards on the
// canvas, the rest below it) and all piled on the canvas at once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/media/Sprite.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Times repeated draws of a scene that does not change between them. DrawCards registers a scene
// that BuildCard fills, loads it, steps the runtime once and draws once untimed before the loop
// starts. The two benchmarks differ only in the flag that picks each card's height on the canvas.
// All cards share one icon texture and one gradient material.
constexpr int kCards = 500;

// Anchor and pivot both sit at (0, 0), so x and y place the view's own corner relative to the
// parent's, and w and h are its whole size, since a single-point anchor adds none. The rect is
// returned so that callers can go on to its node and add a component.
ui::Rect& At(Node& node, float x, float y, float w, float h) {
    ui::Rect& r = ui::RectOf(node);
    r.SetAnchor({0, 0});
    r.pivot = {0, 0};
    r.anchorOffset = {x, y};
    r.extraSize = {w, h};
    return r;
}

// 30 views: a card face with a gradient, a masked header strip, an icon row,
// texts and badges, as the feed's cards have.
void BuildCard(Node& parent, int index, float x, float y, const std::shared_ptr<Texture>& icon,
               const std::shared_ptr<ui::Material>& gradient) {
    Node& card = parent.AddChild("Card" + std::to_string(index));
    At(card, x, y, 1000, 340);
    card.AddComponent<ui::Image>().SetSharedMaterial(gradient);  // 1
    card.AddComponent<ui::Group>().alpha = 0.95f;
    Node& header = card.AddChild("Header");  // 2
    // Covers 260 to 340, the top 80 units of a card 340 high.
    At(header, 0, 260, 1000, 80).GetNode().AddComponent<ui::Image>().color = {0.1f, 0.2f, 0.5f, 1};
    header.AddComponent<ui::Mask>();
    // The box runs from 20 to 1420 inside a header 1000 wide and wrapping is off, so a long title
    // meets the header's mask instead of a second line.
    auto& title =
        At(header.AddChild("Title"), 20, 0, 1400, 80).GetNode().AddComponent<ui::Text>();  // 3
    title.SetText("Tournament final, match " + std::to_string(index));
    title.fontSize = 40;
    title.wrap = false;
    for (int i = 0; i < 6; ++i) {  // 4..15
        Node& slot = card.AddChild("Slot" + std::to_string(i));
        // Slots are 140 wide at a step of 160, leaving gaps of 20; the last, i = 5, spans 820 to
        // 960 and stays within the card. Each pass adds two views, the slot and its icon.
        At(slot, 20 + i * 160, 100, 140, 140).GetNode().AddComponent<ui::Image>().color = {
            0.9f, 0.9f, 0.95f, 1};
        auto& picture =
            At(slot.AddChild("Icon"), 10, 10, 120, 120).GetNode().AddComponent<ui::RawImage>();
        picture.texture = icon;
    }
    for (int i = 0; i < 6; ++i) {  // 16..21
        auto& label = At(card.AddChild("Label" + std::to_string(i)), 20 + i * 160, 40, 140, 50)
                          .GetNode()
                          .AddComponent<ui::Text>();
        label.SetText(i % 2 ? "Draw" : "Team " + std::to_string(i));
        label.fontSize = 30;
        label.alignment = ui::Align::Center;
    }
    for (int i = 0; i < 6; ++i) {  // 22..27
        // Sits in the upper right of its slot: for i = 0 the badge covers 120 to 150 by 210 to
        // 240, the slot 20 to 160 by 100 to 240.
        auto& badge = At(card.AddChild("Badge" + std::to_string(i)), 120 + i * 160, 210, 30, 30)
                          .GetNode()
                          .AddComponent<ui::Image>();
        badge.color = {0.9f, 0.3f, 0.2f, 1};
        badge.type = ui::Image::Type::Filled;
        // Cycles through quarters: the six badges get 0.25, 0.5, 0.75, 1, 0.25 and 0.5.
        badge.SetFill(0.25f * (i % 4 + 1));
    }
    auto& footer =
        At(card.AddChild("Footer"), 0, 0, 1000, 36).GetNode().AddComponent<ui::Text>();  // 28
    footer.SetText("12,345 players answered");
    footer.fontSize = 26;
    auto& ring =
        At(card.AddChild("Ring"), 940, 0, 40, 40).GetNode().AddComponent<ui::Image>();  // 29
    ring.sprite = Sprite::Create(icon);
    ring.preserveAspect = true;
    At(card.AddChild("Divider"), 0, 36, 1000, 2).GetNode().AddComponent<ui::Image>().color = {
        0, 0, 0, 0.2f};  // 30
}

void DrawCards(benchmark::State& state, bool allOnCanvas) {
    Log::SetConsole(false);
    Runtime rt;
    auto icon = Texture::Create(Image(64, 64, 0x3366CCFF));
    auto gradient = std::make_shared<ui::Material>("card");
    gradient->SetColor("_GradientTop", {1, 1, 1, 1});
    gradient->SetColor("_GradientBottom", {0.85f, 0.88f, 0.95f, 1});
    // The callback holds the icon, the gradient and the flag by reference, so the scene has to be
    // loaded while this function is still running.
    rt.Scenes().Register("Feed", [&](Scene& s) {
        Node& canvas = s.Add("Canvas");
        canvas.AddComponent<ui::Canvas>();
        for (int i = 0; i < kCards; ++i) {
            // Piled up, y stays within 0 to 1579, so a card 340 high ends at 1919 at most; card 43
            // wraps to 1591 - 1580 = 11. As a feed, cards step down by 360 from 1560: card 4 is at
            // 120, card 5 at -240 still shows its top 100 units, and card 6 at -600 is wholly
            // below.
            float y = allOnCanvas ? static_cast<float>((i * 37) % 1580) : 1560.0f - i * 360.0f;
            BuildCard(canvas, i, 40, y, icon, gradient);
        }
    });
    rt.Scenes().Load("Feed");
    rt.Step();
    auto painter = render::Painter::Offscreen(1080, 1920);
    render::CanvasRenderer renderer(*painter);
    renderer.Draw(rt);  // uploads and text lines, once
    for (auto _ : state) {
        renderer.Draw(rt);
        benchmark::ClobberMemory();
    }
    state.counters["views"] = static_cast<double>(renderer.DrawnViews());
}

void FeedFrame(benchmark::State& state) {
    DrawCards(state, false);
}
void AllCardsOnCanvas(benchmark::State& state) {
    DrawCards(state, true);
}

}  // namespace

BENCHMARK(FeedFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(AllCardsOnCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
