#include "engine/render/Painter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/media/ImageCodec.h"

namespace engine::render {
namespace {

using Rgba = std::array<int, 4>;

Rgba At(const Image& image, int x, int y) {
    const std::uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

bool Near(const Rgba& a, const Rgba& b, int tolerance = 3) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

std::string Show(const Rgba& c) {
    return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + "," +
           std::to_string(c[3]);
}

#define EXPECT_RGBA(image, x, y, ...)                     \
    EXPECT_TRUE(Near(At(image, x, y), Rgba{__VA_ARGS__})) \
        << "at " << x << "," << y << ": " << Show(At(image, x, y))

class PainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        std::string error;
        painter = Painter::Offscreen(100, 100, &error);
        ASSERT_TRUE(painter) << error;
        painter->BeginFrame();
        painter->Clear({1, 1, 1, 1});
    }
    void Fill(const Box& box, ImageDraw draw) {
        draw.quad = Quad::FromBox(box);
        painter->DrawImage(draw);
    }
    std::unique_ptr<Painter> painter;
};

TEST_F(PainterTest, ColoursBlendingAndClipping) {
    Fill({10, 10, 20, 20}, {.colour = {1, 0, 0, 1}});
    Fill({40, 10, 20, 20}, {.colour = {0, 0, 1, 1}, .alpha = 0.5f});  // group alpha halves it
    painter->PushClip({70, 10, 10, 10});
    painter->PushClip({0, 0, 75, 100});  // nested clips intersect
    Fill({60, 0, 40, 40}, {.colour = {0, 1, 0, 1}});
    painter->PopClip();
    painter->PopClip();
    Fill({10, 40, 20, 20}, {.colour = {1, 0, 0, 1}, .saturation = 0});
    Image img = painter->ReadPixels();

    EXPECT_RGBA(img, 10, 10, 255, 0, 0, 255);
    EXPECT_RGBA(img, 29, 29, 255, 0, 0, 255);
    EXPECT_RGBA(img, 30, 30, 255, 255, 255, 255);
    EXPECT_RGBA(img, 50, 20, 128, 128, 255, 255);
    EXPECT_RGBA(img, 72, 15, 0, 255, 0, 255);
    EXPECT_RGBA(img, 76, 15, 255, 255, 255, 255);  // outside the inner clip
    EXPECT_RGBA(img, 72, 25, 255, 255, 255, 255);  // outside the outer clip
    EXPECT_RGBA(img, 20, 50, 76, 76, 76, 255);     // red without saturation: its luma
}

TEST_F(PainterTest, GradientsAndFills) {
    Fill({0, 0, 50, 50},
         {.colour = {1, 0, 0, 1}, .gradient = Gradient::TopToBottom, .colour2 = {0, 0, 1, 1}});
    Fill({50, 0, 50, 50}, {.colour = {0, 0, 0, 1}, .fill = FillMethod::Horizontal, .filled = 0.5f});
    Fill({0, 50, 50, 50}, {.colour = {0, 0, 0, 1}, .fill = FillMethod::Vertical, .filled = 0.5f});
    Fill({50, 50, 50, 50},
         {.colour = {0, 0, 0, 1}, .fill = FillMethod::Radial360, .filled = 0.25f});
    Image img = painter->ReadPixels();

    EXPECT_GE(At(img, 25, 2)[0], 235);   // red at the top
    EXPECT_GE(At(img, 25, 47)[2], 235);  // blue at the bottom
    EXPECT_TRUE(Near(At(img, 25, 25), {128, 0, 128, 255}, 12)) << Show(At(img, 25, 25));
    EXPECT_RGBA(img, 60, 25, 0, 0, 0, 255);  // horizontal: the left half
    EXPECT_RGBA(img, 90, 25, 255, 255, 255, 255);
    EXPECT_RGBA(img, 25, 90, 0, 0, 0, 255);  // vertical: the bottom half
    EXPECT_RGBA(img, 25, 60, 255, 255, 255, 255);
    EXPECT_RGBA(img, 90, 60, 0, 0, 0, 255);  // radial a quarter: the top right only
    EXPECT_RGBA(img, 60, 60, 255, 255, 255, 255);
    EXPECT_RGBA(img, 90, 90, 255, 255, 255, 255);
}

// Round corners cut the box, a ring leaves its middle, a soft edge fades past
// the shape; a shape drawn larger keeps the mask of its own size.
TEST_F(PainterTest, ShapesRoundRingAndSoftEdges) {
    Fill({0, 0, 60, 40}, {.colour = {0, 0, 0, 1}, .shape = {.radius = 20}});
    Fill({0, 50, 60, 40}, {.colour = {0, 0, 0, 1}, .shape = {.radius = 20, .border = 4}});
    Fill({60, 10, 40, 80}, {.colour = {0, 0, 0, 1}, .shape = {.softness = 10}});
    Image img = painter->ReadPixels();

    EXPECT_RGBA(img, 1, 1, 255, 255, 255, 255);  // the corner is cut
    EXPECT_RGBA(img, 30, 20, 0, 0, 0, 255);
    EXPECT_RGBA(img, 30, 1, 0, 0, 0, 255);  // the straight edge is not
    EXPECT_RGBA(img, 58, 20, 0, 0, 0, 255);
    EXPECT_RGBA(img, 30, 70, 255, 255, 255, 255);  // the ring's middle
    EXPECT_RGBA(img, 30, 51, 0, 0, 0, 255);
    EXPECT_RGBA(img, 1, 70, 0, 0, 0, 255);
    EXPECT_RGBA(img, 1, 51, 255, 255, 255, 255);
    EXPECT_LT(At(img, 80, 50)[0], 10);  // the soft box: dark inside, fading out
    EXPECT_NEAR(At(img, 70, 50)[0], 128, 20);
    EXPECT_GT(At(img, 61, 50)[0], 230);
    EXPECT_EQ(painter->CachedShapes(), 3u);

    Shape pill{.width = 40, .height = 20, .radius = 10};
    Fill({0, 0, 40, 20}, {.colour = {1, 0, 0, 1}, .shape = pill});
    Fill({0, 0, 80, 40}, {.colour = {1, 0, 0, 1}, .shape = pill});  // as if scaled up twice
    EXPECT_EQ(painter->CachedShapes(), 4u);
    for (int i = 0; i <= 121; ++i) painter->BeginFrame();
    EXPECT_EQ(painter->CachedShapes(), 0u) << "unused shapes are let go";
}

// Shapes with a covered middle are drawn as their edges plus a plain fill, in
// a few ready-coloured copies; the picture is the whole mask's, blended as one.
TEST_F(PainterTest, ShapesDrawnInPartsMatchTheirWholeMask) {
    std::string error;
    auto whole = Painter::Offscreen(100, 100, &error);
    ASSERT_TRUE(whole) << error;
    whole->BeginFrame();
    whole->Clear({1, 1, 1, 1});
    struct Case {
        Box box;
        ImageDraw draw;
    };
    const Case cases[] = {
        {{2, 2, 40, 30}, {.colour = {0.2f, 0.3f, 0.6f, 1}, .shape = {.radius = 10}}},
        {{50, 2, 40, 30}, {.colour = {0.9f, 0.1f, 0.1f, 0.5f}, .shape = {.radius = 8}}},
        {{2, 40, 44, 56},
         {.colour = {0, 0, 0, 0.25f}, .alpha = 0.6f, .shape = {.radius = 6, .softness = 8}}},
        // More colours of one shape than it keeps ready: the last ones are tinted as they go.
        {{50, 40, 20, 20}, {.colour = {1, 0, 0, 1}, .alpha = 0.7f, .shape = {.radius = 5}}},
        {{72, 40, 20, 20}, {.colour = {0, 1, 0, 1}, .shape = {.radius = 5}}},
        {{50, 62, 20, 20}, {.colour = {0, 0, 1, 1}, .shape = {.radius = 5}}},
        {{72, 62, 20, 20}, {.colour = {1, 1, 0, 1}, .shape = {.radius = 5}}},
        {{50, 80, 20, 20}, {.colour = {0, 1, 1, 1}, .alpha = 0.5f, .shape = {.radius = 5}}},
        {{72, 80, 20, 20}, {.colour = {1, 0, 1, 1}, .shape = {.radius = 5}}},
    };
    for (const Case& c : cases) {
        ImageDraw parts = c.draw;
        parts.quad = Quad::FromBox(c.box);
        painter->DrawImage(parts);
        // A full horizontal fill takes the whole mask's path.
        ImageDraw one = parts;
        one.fill = FillMethod::Horizontal;
        whole->DrawImage(one);
    }
    Image a = painter->ReadPixels(), b = whole->ReadPixels();
    int differing = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (!Near(At(a, x, y), At(b, x, y), 2)) {
                if (++differing < 5)
                    ADD_FAILURE() << "at " << x << "," << y << ": " << Show(At(a, x, y)) << " vs "
                                  << Show(At(b, x, y));
            }
    EXPECT_EQ(differing, 0);
    EXPECT_RGBA(a, 22, 17, 51, 77, 153, 255);    // the opaque middle
    EXPECT_RGBA(a, 70, 17, 242, 140, 140, 255);  // half of the red over white

    // A middle that an opaque draw covers next is left out; the edges are not.
    painter->Clear({1, 1, 1, 1});
    ImageDraw shadow{.quad = Quad::FromBox({10, 10, 60, 60}),
                     .colour = {0, 0, 0, 0.5f},
                     .shape = {.radius = 4, .softness = 10}};
    shadow.coveredLater[0] = {0, 0, 100, 100};
    painter->DrawImage(shadow);
    Image hidden = painter->ReadPixels();
    EXPECT_RGBA(hidden, 40, 40, 255, 255, 255, 255);
    EXPECT_LT(At(hidden, 21, 40)[0], 250) << "the soft edge";
}

TEST_F(PainterTest, TexturesFollowTheirPicturesAndAreLetGo) {
    auto texture = Texture::Create(Image(4, 4, 0xFF0000FF));
    Fill({0, 0, 40, 40}, {.texture = texture});
    EXPECT_RGBA(painter->ReadPixels(), 20, 20, 255, 0, 0, 255);
    EXPECT_EQ(painter->CachedTextures(), 1u);

    texture->SetPixels(Image(4, 4, 0x00FF00FF));  // a new version is uploaded again
    painter->BeginFrame();
    Fill({0, 0, 40, 40}, {.texture = texture, .colour = {1, 1, 1, 1}});
    EXPECT_RGBA(painter->ReadPixels(), 20, 20, 0, 255, 0, 255);

    Fill({0, 0, 40, 40}, {.texture = texture, .colour = {1, 0, 0, 1}});  // the colour multiplies it
    EXPECT_RGBA(painter->ReadPixels(), 20, 20, 0, 0, 0, 255);

    texture.reset();
    painter->BeginFrame();
    EXPECT_EQ(painter->CachedTextures(), 0u);
}

TEST_F(PainterTest, TextIsDrawnInsideItsBoxAndWraps) {
    TextStyle style{
        .size = 16, .colour = {0, 0, 0, 1}, .hAlign = HAlign::Centre, .vAlign = VAlign::Middle};
    TextSize one = painter->MeasureText("Hello world", style);
    TextSize wrapped = painter->MeasureText("Hello world", style, 50);
    ASSERT_GT(one.width, 0);
    EXPECT_GT(wrapped.height, one.height * 1.5f);
    EXPECT_LT(wrapped.width, one.width);

    painter->DrawText("Hello world", {0, 0, 100, 40}, style);
    Image img = painter->ReadPixels();
    int dark = 0, outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (At(img, x, y)[0] < 128) (y < 40 ? dark : outside)++;
    EXPECT_GT(dark, 20);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(painter->CachedTextLines(), 1u);
}

// Weights are drawn with their own files, and icons by code point with the icon font.
TEST_F(PainterTest, WeightsAndTheIconFace) {
    TextStyle regular{.size = 20}, bold{.size = 20, .weight = FontWeight::Bold};
    EXPECT_GT(painter->MeasureText("Weights", bold).width,
              painter->MeasureText("Weights", regular).width);
    EXPECT_FALSE(Painter::FontFile(FontFace::Sans, FontWeight::SemiBold).empty());
    if (Painter::FontFile(FontFace::Icons, FontWeight::Regular).empty())
        GTEST_SKIP() << "the icon font is not installed";
    TextStyle icon{.size = 48, .face = FontFace::Icons, .colour = {0, 0, 0, 1}};
    painter->DrawText("\uea2f", {0, 0, 100, 100}, icon);  // a football
    Image img = painter->ReadPixels();
    int ink = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) ink += At(img, x, y)[0] < 128;
    EXPECT_GT(ink, 48 * 48 / 3);
    TextSize size = painter->MeasureText("\uea2f", icon);
    EXPECT_NEAR(size.width, 48, 2) << "one square glyph";
}

TEST_F(PainterTest, WritesAPngThatDecodesToWhatWasDrawn) {
    Fill({0, 0, 50, 100}, {.colour = {0, 0, 1, 1}});
    std::string file = ::testing::TempDir() + "painter.png";
    std::string error;
    ASSERT_TRUE(painter->WritePng(file, &error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto back = ImageCodec::Decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 100);
    EXPECT_RGBA(*back, 10, 10, 0, 0, 255, 255);
    EXPECT_RGBA(*back, 90, 10, 255, 255, 255, 255);
    EXPECT_FALSE(painter->WritePng("/nonexistent-folder/x.png", &error));
    EXPECT_TRUE(Log::Contains("Screenshot /nonexistent-folder/x.png not written"));
}

}  // namespace
}  // namespace engine::render
