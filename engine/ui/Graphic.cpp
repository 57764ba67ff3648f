/*
 * Supplies the material, colour and content size that graphics, images and text report to drawing
 * and layout. Text sizes come from one replaceable measurer shared by all Text, which starts as a
 * rough estimate that needs no font.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Graphic::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Drops any private copy, so the next OwnMaterial call copies the new material.
    ownMaterial_ = false;
}

Material& Graphic::OwnMaterial() {
    if (!ownMaterial_) {
        // Copying before handing out a mutable reference keeps edits away from other users of the
        // shared material.
        material_ = material_ ? material_->Copy() : std::make_shared<Material>(GetNode().Name());
        ownMaterial_ = true;
    }
    return *material_;
}

Color Graphic::DrawnColor() const {
    return color.WithAlpha(color.a * GroupAlpha(GetNode()));
}

void Image::SetFill(float amount) {
    fill_ = std::clamp(amount, 0.f, 1.f);
}

Vec2 Image::ContentSize() const {
    if (!sprite) return {};
    return {static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())};
}

Vec2 RawImage::ContentSize() const {
    if (!texture) return {};
    return {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

namespace {

std::size_t CodePoints(std::string_view s, std::size_t from, std::size_t to) {
    std::size_t n = 0;
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter
    // counts once.
    for (std::size_t i = from; i < to; ++i) n += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
    return n;
}

// Takes every character as half an em wide, 0.55 when bold. Five plain characters at size 20 are
// 50 wide; wrapped to 30 they take ceil(50 / 30) = 2 lines, so the result is 30 by 48 at line
// spacing 1.
Vec2 StandInMeasure(const Text& t, float maxWidth) {
    const std::string& s = t.GetText();
    float em = t.fontSize;
    float advance = em * (t.Bold() ? 0.55f : 0.5f);
    float widest = 0;
    int lines = 0;
    std::size_t start = 0;
    // The <= lets an empty text, or the end after a final newline, count as a line.
    while (start <= s.size()) {
        std::size_t end = s.find('\n', start);
        if (end == std::string::npos) end = s.size();
        float w = advance * static_cast<float>(CodePoints(s, start, end));
        int wrapped = 1;
        if (t.wrap && maxWidth > 0 && w > maxWidth) {
            wrapped = static_cast<int>(std::ceil(w / maxWidth));
            w = maxWidth;
        }
        widest = std::max(widest, w);
        lines += wrapped;
        start = end + 1;
    }
    return {widest, lines * em * 1.2f * t.lineSpacing};
}

Text::Measurer& CurrentMeasurer() {
    // Being local, it is initialised on first use, whatever the order of static initialisation
    // elsewhere.
    static Text::Measurer m = StandInMeasure;
    return m;
}

}  // namespace

void Text::SetMeasurer(Measurer measurer) {
    CurrentMeasurer() = measurer ? std::move(measurer) : StandInMeasure;
    // Sizes laid out with the previous measurer no longer hold.
    UiSystem::LayoutEverything();
}

Vec2 Text::Measure(const Text& text, float maxWidth) {
    return CurrentMeasurer()(text, maxWidth);
}

Vec2 Text::ContentSize() const {
    return Measure(*this, 0);
}

}  // namespace engine::ui
