/*
 * Tests the PNG and JPEG codec, the crop and scale helpers, and the textures and sprites built on
 * decoded pictures. One synthetic picture feeds most codec tests. Two helpers patch the size in an
 * encoded header, so that the limits can be tested with small files that claim to be huge. The
 * texture tests cover the version number, and pixels that are made only when first read.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/media/ImageCodec.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"

using namespace engine;

namespace {

// A picture with a gradient, a hard edge and varied alpha, so codecs have real work.
Image testPicture(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            // The gradient runs from 0 to 255: with a width of 37, x = 0 gives 0 and x = 36 gives
            // 255. The max keeps a picture one pixel wide from dividing by zero.
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, w - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, h - 1));
            p[2] = x < w / 2 ? 40 : 200;
            p[3] = static_cast<std::uint8_t>((x + y) % 256);
        }
    return image;
}

// The CRC-32 that PNG stores after each chunk, worked out bit by bit: the register starts as all
// ones and is inverted at the end.
std::uint32_t crc32(const std::uint8_t* data, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= data[i];
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is mixed in only when the bit shifted out was set.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// PNG stores its numbers with the highest byte first, so 0x01020304 is written as 1, 2, 3, 4.
void putBigEndian32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}

// Rewrites the size a PNG claims in its header, with a valid checksum.
Bytes pngClaiming(std::uint32_t w, std::uint32_t h) {
    Bytes png = *ImageCodec::EncodePng(testPicture(4, 4));
    // The signature takes 8 bytes, the chunk length 4 and the chunk type 4, so the width starts at
    // 16 and the height at 20.
    putBigEndian32(&png[16], w);
    putBigEndian32(&png[20], h);
    // Must follow both writes. The checksum covers 17 bytes from offset 12, the 4 of the type and
    // the 13 of header data, and is stored right after them at 29. With a stale one, decoding
    // could fail on the checksum and not reach the size limit.
    putBigEndian32(&png[29], crc32(&png[12], 17));
    return png;
}

// Rewrites the size a JPEG claims in its frame header.
Bytes jpegClaiming(std::uint16_t w, std::uint16_t h) {
    Bytes jpeg = *ImageCodec::EncodeJpeg(testPicture(16, 16), 80);
    // Starts after the two-byte start marker and looks for a baseline (C0) or progressive (C2)
    // frame header. The loop bound keeps i + 8 inside the buffer.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            // Marker, length and precision fill the first five bytes; then comes the height, and
            // the width after it.
            jpeg[i + 5] = static_cast<std::uint8_t>(h >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(h);
            jpeg[i + 7] = static_cast<std::uint8_t>(w >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(w);
            // Only the first match is the frame header wanted here; later bytes are left alone.
            break;
        }
    return jpeg;
}

}  // namespace

TEST(ImageCodec, PngRoundTripKeepsEveryPixelAndAlpha) {
    // Odd sides, so a mistake in row length or a swap of width and height would show.
    const Image original = testPicture(37, 21);
    std::string error;
    auto png = ImageCodec::EncodePng(original, &error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(ImageCodec::Detect(*png), ImageFormat::Png);
    auto decoded = ImageCodec::Decode(*png, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 37);
    EXPECT_EQ(decoded->height, 21);
    EXPECT_EQ(decoded->rgba, original.rgba);
}

TEST(ImageCodec, JpegRoundTripIsCloseAndQualityChangesSize) {
    Image original = testPicture(64, 48);
    // JPEG has no alpha and decodes as opaque, so the original is made opaque before the two are
    // compared.
    for (std::size_t i = 3; i < original.rgba.size(); i += 4) original.rgba[i] = 255;
    auto best = ImageCodec::EncodeJpeg(original, 95);
    auto small = ImageCodec::EncodeJpeg(original, 10);
    ASSERT_TRUE(best && small);
    EXPECT_LT(small->size(), best->size());
    EXPECT_EQ(ImageCodec::Detect(*best), ImageFormat::Jpeg);
    std::string error;
    auto decoded = ImageCodec::Decode(*best, &error);
    ASSERT_TRUE(decoded) << error;
    ASSERT_EQ(decoded->width, 64);
    ASSERT_EQ(decoded->height, 48);
    long worst = 0;
    for (std::size_t i = 0; i < original.rgba.size(); ++i)
        worst = std::max(worst, std::labs(long(original.rgba[i]) - long(decoded->rgba[i])));
    // The limit is on the worst single channel value, not an average, and has to leave room for
    // loss around the hard blue edge from 40 to 200.
    EXPECT_LE(worst, 40);
    EXPECT_EQ(decoded->rgba[3], 255);
}

TEST(ImageCodec, CorruptInputGivesAnErrorNotACrash) {
    const Bytes png = *ImageCodec::EncodePng(testPicture(40, 40));
    const Bytes jpeg = *ImageCodec::EncodeJpeg(testPicture(40, 40), 80);
    Bytes badCrc = png;
    // The header checksum occupies bytes 29 to 32, so this damages the checksum and leaves the
    // size as it was.
    badCrc[30] ^= 0xFF;
    Bytes scrambledJpeg = jpeg;
    // The last two bytes are kept, so the file still finishes with its end marker and only the
    // data before it is ruined.
    for (std::size_t i = jpeg.size() / 2; i < jpeg.size() - 2; ++i) scrambledJpeg[i] = 0xFF;
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"text", Bytes{'<', 'h', 't', 'm', 'l', '>'}},
        {"png signature only", Bytes(png.begin(), png.begin() + 8)},
        {"png cut in half", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"png header checksum wrong", badCrc},
        {"jpeg markers only", Bytes(jpeg.begin(), jpeg.begin() + 4)},
        {"jpeg cut in half",
         Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2))},
        {"jpeg scrambled", scrambledJpeg},
    };
    for (const auto& c : cases) {
        // A new string for each case, so a text left by the case before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(ImageCodec::Decode(c.bytes, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(ImageCodec, SizeLimitsAreCheckedBeforeDecoding) {
    std::string error;
    // As RGBA this size would take 40 GB, so the refusal has to come from the header, before any
    // pixels are allocated.
    EXPECT_FALSE(ImageCodec::Decode(pngClaiming(100000, 100000), &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    // Only 8193 pixels in all, so it is the limit on the side that refuses this one.
    EXPECT_FALSE(ImageCodec::Decode(pngClaiming(8193, 1), &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_FALSE(ImageCodec::Decode(jpegClaiming(60000, 60000), &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;

    const Bytes png = *ImageCodec::EncodePng(testPicture(100, 100));
    // The picture has sides of 100 and 10000 pixels. One less on either limit refuses it, while
    // limits exactly equal to its size let it through.
    EXPECT_FALSE(ImageCodec::Decode(png, &error, {.maxSide = 99}));
    EXPECT_FALSE(ImageCodec::Decode(png, &error, {.maxPixels = 9999}));
    EXPECT_TRUE(ImageCodec::Decode(png, &error, {.maxSide = 100, .maxPixels = 10000}));
}

TEST(ImageCodec, EncodingAnEmptyPictureFails) {
    std::string error;
    EXPECT_FALSE(ImageCodec::EncodePng(Image{}, &error));
    EXPECT_FALSE(ImageCodec::EncodeJpeg(Image{}, 75, &error));
    Image inconsistent(4, 4);
    // A 4 by 4 picture needs 64 bytes, so the encoder must compare the buffer with the size before
    // reading it.
    inconsistent.rgba.resize(10);
    EXPECT_FALSE(ImageCodec::EncodePng(inconsistent, &error));
}

TEST(ImageOps, CropAndScale) {
    Image wide(30, 10, 0x102030FF);
    // The square is 10 wide and starts at (30 - 10) / 2 = 10, so this pixel must land at the left
    // edge of the crop.
    wide.Pixel(10, 0)[0] = 99;  // first column of the centre square
    Image square = CropCentreSquare(wide);
    EXPECT_EQ(square.width, 10);
    EXPECT_EQ(square.height, 10);
    EXPECT_EQ(square.Pixel(0, 0)[0], 99);

    Image big(2000, 500, 0x804020FF);
    // The longer side goes from 2000 to 1024, a factor of 0.512, which takes 500 to 256.
    Image fitted = ScaleToFit(big, 1024);
    EXPECT_EQ(fitted.width, 1024);
    EXPECT_EQ(fitted.height, 256);
    EXPECT_EQ(fitted.Pixel(500, 100)[0], 0x80);
    EXPECT_EQ(ScaleToFit(big, 4096).width, 2000);  // never enlarged
}

TEST(Texture, VersionMovesWithNewPixelsAndSpriteCoversItAll) {
    auto texture = Texture::Create(Image(8, 4));
    const auto first = texture->Version();
    texture->SetPixels(Image(2, 2, 0xFFFFFFFF));
    // A rising version tells a holder of the texture that its pixels have changed, even though the
    // object is the same.
    EXPECT_GT(texture->Version(), first);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Pixels().size(), 16u);

    auto sprite = Sprite::Create(texture);
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_EQ(sprite->Width(), 2);
    EXPECT_FLOAT_EQ(sprite->pivotX, 0.5f);
    EXPECT_FLOAT_EQ(sprite->pivotY, 0.5f);

    std::string error;
    EXPECT_EQ(Texture::Decode(Bytes{1, 2, 3}, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(ImageCodec, ReadSizeReadsTheHeaderOnlyAndChecksItsLimits) {
    const Bytes png = *ImageCodec::EncodePng(testPicture(37, 21));
    const Bytes jpeg = *ImageCodec::EncodeJpeg(testPicture(16, 12), 80);
    std::string error;
    auto size = ImageCodec::ReadSize(png, &error);
    ASSERT_TRUE(size) << error;
    EXPECT_EQ(size->width, 37);
    EXPECT_EQ(size->height, 21);
    size = ImageCodec::ReadSize(jpeg, &error);
    ASSERT_TRUE(size) << error;
    EXPECT_EQ(size->width, 16);
    EXPECT_EQ(size->height, 12);
    // Damage past the header is the decoder's to find.
    Bytes cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    // Half of the file still contains the whole header, so the size can be read although decoding
    // fails.
    EXPECT_TRUE(ImageCodec::ReadSize(cut, &error));
    EXPECT_FALSE(ImageCodec::Decode(cut, &error));

    // The last entry is a well-formed header with too large a size: ReadSize applies the limits
    // too, not just Decode.
    for (const Bytes& bad : {Bytes{}, Bytes{'<', 'h', 't', 'm', 'l', '>'},
                             Bytes(png.begin(), png.begin() + 8), pngClaiming(100000, 100000)}) {
        error.clear();
        EXPECT_FALSE(ImageCodec::ReadSize(bad, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(Texture, DeferredPixelsAreMadeOnceAtTheFirstRead) {
    int made = 0;
    auto texture = Texture::Deferred(3, 2, [&] {
        ++made;
        return Image(3, 2, 0x11223344);
    });
    // The size comes from the arguments, so asking for it must not run the maker.
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(made, 0);
    // The first read runs the maker and returns 3 * 2 * 4 = 24 bytes; later reads reuse the
    // picture.
    EXPECT_EQ(texture->Pixels().size(), 24u);
    EXPECT_EQ(texture->GetImage().Pixel(2, 1)[0], 0x11);
    EXPECT_EQ(made, 1);
    texture->GetImage();
    EXPECT_EQ(made, 1);
}

TEST(Texture, DeferredPixelsThatFailOrMissTheSizeReadClear) {
    // One maker yields nothing and the other yields 4 by 4. In both cases the promised 2 by 2
    // stands, filled with 16 zero bytes, so users of the texture never see a size other than the
    // one announced.
    for (Image wrong : {Image(), Image(4, 4, 0xFFFFFFFF)}) {
        auto texture = Texture::Deferred(2, 2, [wrong] { return wrong; });
        ASSERT_EQ(texture->Pixels().size(), 16u);
        EXPECT_EQ(texture->GetImage().Pixel(1, 1)[3], 0);
        EXPECT_EQ(texture->Width(), 2);
    }
    // Pixels set before the first read win, and the maker never runs.
    bool ran = false;
    auto texture = Texture::Deferred(2, 2, [&] {
        ran = true;
        return Image(2, 2);
    });
    // Setting pixels also replaces the promised size: 1 by 1 leaves 4 bytes.
    texture->SetPixels(Image(1, 1, 0xFFFFFFFF));
    EXPECT_EQ(texture->Pixels().size(), 4u);
    EXPECT_FALSE(ran);
}
