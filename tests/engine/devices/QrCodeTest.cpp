#include <gtest/gtest.h>

#include "engine/devices/Camera.h"
#include "engine/devices/QrCode.h"

using namespace engine;

TEST(QrCode, EncodesASquarePictureThatDecodesBack) {
    for (const std::string& text : std::vector<std::string>{
             "AB12CD", "https://example.com/league?code=x7Y9", std::string(300, 'q')}) {
        std::string error;
        auto picture = QrCode::Encode(text, 256, &error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->width, 256);
        EXPECT_EQ(picture->height, 256);
        const std::uint8_t* corner = picture->Pixel(0, 0);  // inside the quiet zone
        EXPECT_EQ(corner[0], 255);
        EXPECT_EQ(corner[3], 255);
        EXPECT_EQ(QrCode::Decode(*picture), text) << text;
    }
}

TEST(QrCode, EncodingRefusesWhatCannotBeShown) {
    std::string error;
    EXPECT_FALSE(QrCode::Encode("", 256, &error));
    EXPECT_FALSE(error.empty());
    // The smallest QR symbol is 21 modules wide, so 20 pixels cannot give each module one.
    EXPECT_FALSE(QrCode::Encode("AB12CD", 20, &error));  // fewer pixels than modules
    EXPECT_FALSE(QrCode::Encode("AB12CD", 0, &error));
    // Lower case text needs byte mode, which holds at most 2953 bytes in the largest symbol.
    EXPECT_FALSE(QrCode::Encode(std::string(8000, 'x'), 256, &error));
    // The explicit length keeps the zero byte and the letter after it in the string.
    EXPECT_FALSE(QrCode::Encode(std::string("a\0b", 3), 256, &error));
}

TEST(QrCode, DecodesCameraFramesAndRejectsOthers) {
    StandInCamera camera;
    camera.SetStill(*QrCode::Encode("LEAGUE42", 300));
    ASSERT_TRUE(camera.Start("", 1080, 960, 30));
    EXPECT_EQ(QrCode::Decode(camera.Frame()), "LEAGUE42");

    StandInCamera bars;
    ASSERT_TRUE(bars.Start("", 320, 240, 30));
    EXPECT_EQ(bars.Frame().width, 320);
    EXPECT_FALSE(QrCode::Decode(bars.Frame()));

    Image broken(10, 10);
    // A 10 by 10 RGBA picture needs 400 bytes, so the size and the buffer disagree.
    broken.rgba.resize(7);
    EXPECT_FALSE(QrCode::Decode(broken));
    EXPECT_FALSE(QrCode::Decode(Image{}));
    // One byte short of the 100 that 10 by 10 grey pixels take.
    const std::vector<std::uint8_t> grey(99, 255);
    EXPECT_FALSE(QrCode::DecodeGrey(grey, 10, 10));
}
