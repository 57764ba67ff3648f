/*
 * Paints a dark translucent strip along the painter's bottom edge and writes the tail of the log
 * over it, tinted by level. Draw never consults the visibility flag, so the caller has to check
 * Visible first.
 */
#include "engine/render/LogViewer.h"

#include <algorithm>
#include <atomic>

#include "engine/Log.h"

namespace engine::render {
namespace {
std::atomic<bool> visible{false};
}  // namespace

bool LogViewer::Visible() {
    return visible.load();
}
void LogViewer::SetVisible(bool on) {
    visible.store(on);
}

void LogViewer::Draw(Painter& painter, std::size_t lines) {
    auto recent = Log::Recent();
    // The comparison keeps the unsigned subtraction from wrapping when there are fewer entries
    // than lines; all of them are then drawn.
    std::size_t first = recent.size() > lines ? recent.size() - lines : 0;
    float size = std::clamp(painter.Width() / 40.0f, 10.0f, 18.0f), step = size * 1.25f;
    // Sized by the lines asked for, not those found, so a short log leaves space below. At width
    // 720 and 18 lines: size 18, step 22.5, height 423.
    float height = step * static_cast<float>(lines) + size;
    float top = static_cast<float>(painter.Height()) - height;
    painter.DrawImage({.quad = Quad::FromBox({0, top, static_cast<float>(painter.Width()), height}),
                       .colour = {0, 0, 0, 0.75f}});
    float y = top + size / 2;
    for (std::size_t i = first; i < recent.size(); ++i, y += step) {
        const LogEntry& e = recent[i];
        Colour colour = e.level == LogLevel::Error     ? Colour{1, 0.45f, 0.45f, 1}
                        : e.level == LogLevel::Warning ? Colour{1, 0.85f, 0.3f, 1}
                                                       : Colour{0.9f, 0.9f, 0.9f, 1};
        painter.DrawText(e.text, {size / 2, y, static_cast<float>(painter.Width()) - size, step},
                         {.size = size, .colour = colour, .wrap = false});
    }
}

}  // namespace engine::render
