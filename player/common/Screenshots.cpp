#include "player/common/Screenshots.h"

#include <charconv>

#include "engine/ui/UiSystem.h"

namespace Vornak::Player {

bool ParseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto number = [](std::string_view s, int& out) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && end == s.data() + s.size() && out >= 1 && out <= 16384;
    };
    std::string_view all(text);
    return number(all.substr(0, x), width) && number(all.substr(x + 1), height);
}

// Texts are measured with the real faces from the start, as on a screen; the
// full-size picture is made at the first shot, since most sessions take none
// and clearing it costs start-up time. Measuring does not depend on the size.
OffscreenShots::OffscreenShots(engine::Runtime& runtime, int width, int height)
    : runtime_(runtime), width_(width), height_(height) {
    Use(engine::render::Painter::Offscreen(1, 1, &failure_));
}

void OffscreenShots::Use(std::unique_ptr<engine::render::Painter> painter) {
    // The old renderer first: its end resets the measurer the new one sets.
    renderer_.reset();
    painter_ = std::move(painter);
    if (painter_) renderer_ = std::make_unique<engine::render::CanvasRenderer>(*painter_);
}

OffscreenShots::~OffscreenShots() = default;

bool OffscreenShots::Take(const std::string& file, std::string& error) {
    if (!sized_) {
        sized_ = true;
        Use(engine::render::Painter::Offscreen(width_, height_, &failure_));
    }
    if (!renderer_) {
        error = failure_;
        return false;
    }
    bool drawn = false;
    engine::ScopedConnection draw = runtime_.Hook(engine::FramePhase::Draw).Connect([&] {
        renderer_->Draw(runtime_);
        drawn = true;
    });
    runtime_.Frame();
    if (!drawn) renderer_->Draw(runtime_);
    return painter_->WritePng(file, &error);
}

InputDriver UiInput(OffscreenShots* shots) {
    InputDriver input;
    input.tap = [](engine::Node& node, std::string& error) {
        return engine::ui::TapNode(node, error);
    };
    input.type = [](engine::Node& node, const std::string& text, std::string& error) {
        return engine::ui::TypeInto(node, text, error);
    };
    if (shots)
        input.screenshot = [shots](const std::string& file, std::string& error) {
            return shots->Take(file, error);
        };
    return input;
}

}  // namespace Vornak::Player
