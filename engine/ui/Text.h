#pragma once
// A text view: UTF-8, drawn with the app's font at `fontSize`, plain (rich text
// is off, so texts from outside show as they are). The icon face draws the
// glyphs of the icon font: the text is the icon's code point.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };
// A bold font style wins over the weight.
enum class FontWeight { Regular, Medium, SemiBold, Bold };
enum class FontFace { Text, Icons };
enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Graphic {
public:
    // What the text measures by is a layout input; its alignment is not.
    Watched<float, Affects::Content> fontSize{this, 40};
    Watched<FontStyle, Affects::Content> fontStyle{this, FontStyle::Normal};
    Watched<FontWeight, Affects::Content> fontWeight{this, FontWeight::Regular};
    Watched<FontFace, Affects::Content> face{this, FontFace::Text};
    Align alignment = Align::TopLeft;
    Watched<bool, Affects::Content> wrap{this, true};
    Watched<float, Affects::Content> lineSpacing{this, 1};

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) {
        if (text == text_) return;
        text_ = std::move(text);
        LayoutInputChanged(Affects::Content);
    }
    bool Bold() const { return Weight() == FontWeight::Bold; }
    FontWeight Weight() const {
        bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldItalic;
        return bold ? FontWeight::Bold : fontWeight;
    }

    // The size the text takes unwrapped (or wrapped to the rect's width).
    Vec2 ContentSize() const override;
    Vec2 ContentSizeFor(float width) const override { return Measure(*this, width); }

    // Measures a text; the renderer installs one that asks the real font (and
    // every text lays out again). The stand-in gives each code point 0.5 em
    // (0.55 bold) and each line 1.2 em.
    using Measurer = std::function<Vec2(const Text& text, float maxWidth)>;
    static void SetMeasurer(Measurer measurer);
    static Vec2 Measure(const Text& text, float maxWidth);

private:
    std::string text_;
};

// An outline around the text or picture on the same node. Add it to show one,
// destroy it to remove it.
class Outline : public Component {
public:
    Vec2 outlineOffset{1, -1};
    Color outlineColor{0, 0, 0, 0.5f};
};

}  // namespace engine::ui
