// The kit's builders keep the look's measures, and a scene built twice shares
// one theme manager. A list of teams with their pictures is kept under
// $VORNAK_SHOT_DIR for a look by eye.
#include "scenes/kit/Kit.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Runtime.h"
#include "engine/media/ImageCodec.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"

namespace Vornak::Scenes {
namespace {

namespace fs = std::filesystem;
namespace ui = engine::ui;

// Reads the whole file and hands the decoded pixels over to a new texture. The result is null when
// the bytes do not decode, so callers check it before use.
std::shared_ptr<engine::Sprite> FixturePicture(const std::string& path) {
    // The path starts at the source tree, so the test finds its pictures from whatever directory
    // it is run.
    std::ifstream in(fs::path(VORNAK_SOURCE_DIR) / "devserver/fixtures/pictures" / path,
                     std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration. A file that does not open yields an empty string here, not an error.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = engine::ImageCodec::Decode(bytes);
    return image ? engine::Sprite::Create(engine::Texture::Create(std::move(*image))) : nullptr;
}

TEST(Kit, InitialsOfNames) {
    // At most two words count, and a hyphen parts words as a space does: "a-b-c" gives "AB".
    // Letters are raised to capitals, but a leading é is kept whole and small, so "élan vital"
    // gives "éV". Spaces around a name are skipped and an empty name gives no initials.
    const std::pair<const char*, const char*> cases[] = {
        {"Lions", "L"},         {"Grand Prix", "GP"}, {"  sharks  ", "S"},
        {"são paulo fc", "SP"}, {"élan vital", "éV"}, {"", ""},
        {"a-b-c", "AB"},
    };
    for (auto [name, initials] : cases) EXPECT_EQ(Initials(name), initials) << name;
    EXPECT_EQ(IconCodePoint("sports_soccer"), 0xea2fu);
    EXPECT_EQ(IconCodePoint("no_such_icon"), 0u);
}

TEST(Kit, BuildersKeepTheLooksMeasures) {
    engine::Log::SetConsole(false);
    engine::Runtime runtime;
    // The builder runs inside Load below, so the checks in it are made while the scene is being
    // built.
    runtime.Scenes().Register("List", [](engine::Scene& scene) {
        Kit kit = Kit::Of(scene);
        EXPECT_EQ(&Kit::Of(scene).Themes(), &kit.Themes()) << "one theme manager a scene";
        kit.Backdrop(scene);
        engine::Node& screen = Kit::Canvas(scene, "Canvas", 0).AddChild("Teams");
        kit.Screen(screen).alpha = 1;
        kit.Header(screen, "TEAMS");
        // Three rows plus 64 units for the space around them; another team in the list needs
        // another kRowHeight here.
        engine::Node& card = kit.Card(screen, "Card", 984, 3 * Look::kRowHeight + 64);
        ui::RectOf(card).anchorOffset = {0, 300};
        engine::Node& list = Kit::Inset(card, "List", Look::kCardPadding);
        // Name, picture file and second line of each row. The empty file name leaves the last row
        // without a picture, so that its initials can be checked.
        const char* teams[][3] = {{"Lions", "teams/lions.png", "3 wins"},
                                  {"Eagles", "teams/eagles.png", "2 wins"},
                                  {"Sharks Club", "", "waiting for its picture"}};
        for (int i = 0; i < 3; ++i) {
            // The team's name is passed twice, as the node's name and as the title. The paths
            // looked up below, such as "List/Eagles", rest on the first.
            RowParts row =
                kit.ListRow(list, teams[i][0], i * Look::kRowHeight, teams[i][0], teams[i][2]);
            if (auto picture = *teams[i][1] ? FixturePicture(teams[i][1]) : nullptr) {
                auto* image = row.picture.node->FindChild("Image")->GetComponent<ui::Image>();
                image->sprite = picture;
                image->SetEnabled(true);
            }
        }
        ButtonParts go = kit.PrimaryButton(screen, "Go", "CONTINUE", 600);
        ui::RectOf(*go.node).anchorOffset = {0, -300};
        kit.SecondaryButton(screen, "Back", "BACK", 600);
        ui::RectOf(*screen.FindChild("Back")).anchorOffset = {0, -440};
    });
    runtime.Scenes().Load("List");
    runtime.Step();
    // Two pictures arrive as their loaders would show them.
    for (auto [team, file] :
         {std::pair{"Lions", "teams/lions.png"}, {"Eagles", "teams/eagles.png"}}) {
        auto* image =
            runtime.Find(std::string("Canvas/Teams/Card/List/") + team + "/Picture/Image")
                ->GetComponent<ui::Image>();
        image->sprite = FixturePicture(file);
        ASSERT_TRUE(image->sprite) << file;
        image->SetEnabled(true);
    }

    // Gives the laid-out box of a node in world units. The path must name a node that exists,
    // since the result of Find is used at once.
    auto rect = [&](const char* path) { return ui::FindRect(*runtime.Find(path))->WorldRect(); };
    ui::Bounds header = rect("Canvas/Teams/Header");
    EXPECT_FLOAT_EQ(header.height, Look::kHeaderHeight);
    // World y grows upwards, so a top edge at the reference height means that the header touches
    // the top of the canvas.
    EXPECT_FLOAT_EQ(header.YMax(), ui::Canvas::kReferenceHeight);
    ui::Bounds row = rect("Canvas/Teams/Card/List/Eagles");
    ui::Bounds picture = rect("Canvas/Teams/Card/List/Eagles/Picture");
    ui::Bounds title = rect("Canvas/Teams/Card/List/Eagles/Title");
    EXPECT_FLOAT_EQ(row.height, Look::kRowHeight);
    EXPECT_FLOAT_EQ(picture.x, row.x);
    EXPECT_FLOAT_EQ(title.x - picture.XMax(), Look::kRowPictureGap);
    EXPECT_FLOAT_EQ(rect("Canvas/Teams/Go").height, Look::kButtonHeight);
    auto* face = runtime.Find("Canvas/Teams/Go")->GetComponent<ui::Image>();
    // A radius of half the height turns both ends into half circles.
    EXPECT_FLOAT_EQ(face->cornerRadius, Look::kButtonHeight / 2) << "a pill";
    auto* initials = runtime.Find("Canvas/Teams/Card/List/Sharks Club/Picture/Initials")
                         ->GetComponent<ui::Text>();
    EXPECT_EQ(initials->GetText(), "SC");
    // One more frame after the pictures were set from outside, so the checks see the state the
    // rows settle into.
    runtime.Step();
    EXPECT_TRUE(initials->GetNode().ActiveInHierarchy()) << "no picture yet";
    // The initials are inactive by now, hence the extra true given to Find.
    EXPECT_FALSE(runtime.Find("Canvas/Teams/Card/List/Lions/Picture/Initials", true)->ActiveSelf())
        << "the picture is in";

    std::string error;
    auto painter = engine::render::Painter::Offscreen(540, 960, &error);
    ASSERT_TRUE(painter) << error;
    engine::render::CanvasRenderer renderer(*painter);
    renderer.Draw(runtime);
    // An unset and an empty variable both mean that no picture is kept.
    if (const char* dir = std::getenv("VORNAK_SHOT_DIR"); dir && *dir) {
        fs::create_directories(dir);
        painter->WritePng((fs::path(dir) / "kit-list.png").string());
    }
    // The card stands out from the background and casts its shadow below it.
    engine::Image shot = painter->ReadPixels();
    auto blue = [&](int x, int y) { return shot.Pixel(x, y)[2]; };
    // World units are halved for this 960-pixel picture, and y is flipped because image rows count
    // from the top: a card bottom at world y 600 would fall on row 960 - 300 = 660. The samples
    // are then taken 4 rows above the edge and 6 rows below it.
    int cardBottom = static_cast<int>(960 - rect("Canvas/Teams/Card").y / 2);
    EXPECT_NEAR(blue(270, cardBottom - 4), 85, 4) << "the card";
    // This proves a shadow only while the plain background has a blue of 58 or more; a new
    // background colour needs a new limit.
    EXPECT_LT(blue(270, cardBottom + 6), 58) << "its shadow on the background";
}

// Pictures the kit makes itself cost nothing until they are first read.
TEST(Kit, PicturesAreMadeAtTheirFirstRead) {
    engine::Log::SetConsole(false);
    // Emptied first, so the searches in the log below find only messages from this test.
    engine::Log::ClearRing();
    // The process id keeps test processes that run side by side out of each other's files.
    fs::path assets = fs::temp_directory_path() / ("kit-pictures-" + std::to_string(getpid()));
    fs::create_directories(assets / "pictures");
    // The assets directory is shared by the whole process, so it is remembered here and put back
    // below.
    const fs::path before = engine::Paths::AssetsDir();
    engine::Paths::SetAssetsDir(assets);
    engine::Image red(6, 4, 0xFF0000FF);
    engine::Bytes png = *engine::ImageCodec::EncodePng(red);
    auto write = [&](const char* name, const engine::Bytes& bytes) {
        std::ofstream(assets / "pictures" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    };
    write("whole.png", png);
    // Cut two bytes into the pixel data.
    const std::string_view idat = "IDAT";
    // The search stops at the chunk's four-letter type, and 4 more bytes lead to its first data
    // byte. The size stands in an earlier chunk, so the cut file still tells its width and height.
    auto pixelsAt = std::search(png.begin(), png.end(), idat.begin(), idat.end()) + 4;
    write("damaged.png", engine::Bytes(png.begin(), pixelsAt + 2));
    write("text.png", engine::Bytes{'n', 'o', 'p', 'e'});

    auto whole = Kit::BuiltInPicture("whole.png");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->Width(), 6);
    EXPECT_EQ(whole->Height(), 4);
    EXPECT_EQ(whole->texture->Pixels(), red.rgba);

    // The header reads, the pixels do not: a clear picture of that size, and why.
    auto damaged = Kit::BuiltInPicture("damaged.png");
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->Width(), 6);
    // The order matters: asking for the width has not touched the pixels, so nothing is logged
    // yet. GetImage on the next line is the first read, and only then does the message appear.
    EXPECT_FALSE(engine::Log::Contains("damaged.png"));
    EXPECT_EQ(damaged->texture->GetImage().Pixel(3, 2)[3], 0);
    EXPECT_TRUE(engine::Log::Contains("damaged.png is not shown"));

    // Without a readable header there is no size to stand in for, so the result is null at once
    // instead of a clear picture.
    EXPECT_EQ(Kit::BuiltInPicture("text.png"), nullptr);
    EXPECT_EQ(Kit::BuiltInPicture("missing.png"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("missing.png is not shown"));
    engine::Paths::SetAssetsDir(before);
    // The files can go only now, as pixels are read from them late, at the first use.
    fs::remove_all(assets);

    engine::Runtime runtime;
    std::shared_ptr<engine::Sprite> mark;
    runtime.Scenes().Register("Mark",
                              [&](engine::Scene& scene) { mark = Kit::Of(scene).MarkPicture(64); });
    runtime.Scenes().Load("Mark");
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->Width(), 64);
    const engine::Image& pixels = mark->texture->GetImage();
    ASSERT_EQ(pixels.width, 64);
    // The corner is about 45 pixels from the centre at (32, 32), well beyond the disc's radius of
    // at most 32.
    EXPECT_EQ(pixels.Pixel(0, 0)[3], 0) << "outside the disc";
    // The disc is the first theme's primary colour (#FFC629) where the trophy is not.
    const std::uint8_t* disc = pixels.Pixel(32, 4);
    // The sample at (32, 4) lies 28 pixels above the centre: inside the disc, near its top edge.
    EXPECT_EQ(disc[3], 255);
    EXPECT_NEAR(disc[0], 0xFF, 2);
    EXPECT_NEAR(disc[1], 0xC6, 2);
    EXPECT_NEAR(disc[2], 0x29, 2);
}

}  // namespace
}  // namespace Vornak::Scenes
