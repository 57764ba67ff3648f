#include "backend/images/ImageLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../../engine/ServicesTempDir.h"
#include "../../engine/net/LoopbackServer.h"
#include "backend/images/ImageCache.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Runtime.h"
#include "engine/files/DataFiles.h"
#include "engine/ui/Image.h"

namespace Vornak {
namespace {

constexpr std::uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF,
                        kGrey = 0x808080FF;

std::string Png(std::uint32_t colour, int width = 2, int height = 2) {
    auto bytes = engine::ImageCodec::EncodePng(engine::Image(width, height, colour));
    return std::string(bytes->begin(), bytes->end());
}

std::uint32_t ColourOf(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture || texture->Width() == 0) return 0;
    const std::uint8_t* p = texture->GetImage().Pixel(0, 0);
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

class ImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::ClearRing();
        engine::Paths::SetDataDir(dir.path);
        placeholder = engine::Texture::Create(engine::Image(1, 1, kGrey));
        Serve("/pics/red.png", Png(kRed));
        Serve("/pics/green.png", Png(kGreen));
        Serve("/other/red.jpg", Png(kBlue));
        Serve("/bad/empty.png", "");
        Serve("/bad/corrupt.png", "these bytes are not a picture");
        Serve("/bad/huge.png", Png(kRed, 5000, 1));
        server.server.Get("/bad/missing.png", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
        });
        server.server.Get("/held/blue.png",
                          [this](const httplib::Request&, httplib::Response& res) {
                              server.Hold();
                              res.set_content(Png(kBlue), "image/png");
                          });
        server.server.Get("/flip/pic.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(Png(flips++ % 2 == 0 ? kRed : kGreen), "image/png");
        });
        server.Start();
        runtime.Scenes().Register("S", [](engine::Scene&) {});
        runtime.Scenes().Load("S");
    }
    void Serve(const std::string& path, std::string body) {
        server.server.Get(path, [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "image/png");
        });
    }
    ImageLoader& View(const std::string& name, bool downloadOnly = false) {
        auto& node = runtime.Scenes().LoadedAt(0).Add(name);
        node.AddComponent<engine::ui::RawImage>();
        auto& ring = node.AddChild("Ring");
        ring.SetActive(false);
        auto& loader = node.AddComponent<ImageLoader>();
        loader.defaultTexture = placeholder;
        loader.loadingRing = engine::Ref<engine::Node>(&ring);
        loader.downloadOnly = downloadOnly;
        return loader;
    }
    static std::shared_ptr<engine::Texture> Shown(ImageLoader& view) {
        return view.GetComponent<engine::ui::RawImage>()->texture;
    }
    static bool Ringing(ImageLoader& view) { return view.GetNode().Child(0).ActiveSelf(); }
    // Frames over real time: the server answers at its own pace.
    bool FramesUntil(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            runtime.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::size_t Requests(const std::string& path) {
        std::size_t n = 0;
        for (auto& r : server.Log()) n += r.path == path;
        return n;
    }
    bool Settled(ImageLoader& view) {
        return FramesUntil([&] { return view.IsLoaded(); });
    }
    std::uint32_t OnDisk(const std::string& file) {
        auto bytes = engine::DataFiles::Read(file);
        if (!bytes) return 0;
        auto image = engine::ImageCodec::Decode(*bytes);
        return image ? ColourOf(engine::Texture::Create(*image)) : 0;
    }

    servicestest::TempDir dir;
    nettest::LoopbackServer server;
    engine::Runtime runtime;
    std::shared_ptr<engine::Texture> placeholder;
    std::atomic<int> flips{0};
};

TEST_F(ImageLoaderTest, MemoryThenDiskThenDownload) {
    ImageLoader& first = View("First");
    std::string url = "  " + server.Url("/pics/red.png") + "\n";  // trimmed
    first.LoadImage(url);
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_TRUE(Ringing(first));
    ASSERT_TRUE(Settled(first));
    EXPECT_EQ(ColourOf(Shown(first)), kRed);
    EXPECT_FALSE(Ringing(first));
    EXPECT_EQ(OnDisk("red.png"), kRed);

    // Again in the same view: from memory, even with the disk copy gone.
    engine::DataFiles::Write("red.png", std::string_view(Png(kGreen)));
    first.LoadImage(url);
    EXPECT_EQ(ColourOf(Shown(first)), kRed);
    EXPECT_EQ(Requests("/pics/red.png"), 1u);

    // In a second view: the disk copy, no request.
    ImageLoader& second = View("Second");
    second.LoadImage(server.Url("/pics/red.png"));
    EXPECT_TRUE(second.IsLoaded());
    EXPECT_EQ(ColourOf(Shown(second)), kGreen);
    runtime.RunFrames(3);
    EXPECT_EQ(Requests("/pics/red.png"), 1u);
    EXPECT_TRUE(second.CacheInRam().empty());

    // Another host whose last segment differs only in the extension shares the copy.
    ImageLoader& third = View("Third");
    third.LoadImage(server.Url("/other/red.jpg"));
    EXPECT_EQ(ColourOf(Shown(third)), kGreen);
    EXPECT_EQ(Requests("/other/red.jpg"), 0u);

    for (auto& r : server.Log()) EXPECT_FALSE(r.HasHeader("Authorization")) << r.path;
}

TEST_F(ImageLoaderTest, AlwaysDownloadFetchesEachTimeAndRewritesTheCopy) {
    ImageLoader& view = View("View");
    std::string url = server.Url("/flip/pic.png");
    view.LoadImage(url, false, true);
    ASSERT_TRUE(Settled(view));
    EXPECT_EQ(OnDisk("pic.png"), kRed);
    view.LoadImage(url, false, true);
    EXPECT_FALSE(view.IsLoaded());  // hidden while it downloads again
    ASSERT_TRUE(Settled(view));
    EXPECT_EQ(ColourOf(Shown(view)), kGreen);
    EXPECT_EQ(OnDisk("pic.png"), kGreen);
    EXPECT_EQ(Requests("/flip/pic.png"), 2u);

    // Without forcing, an existing readable copy is kept.
    EXPECT_FALSE(
        ImageCache::SaveImageToCache(engine::Texture::Create(engine::Image(1, 1, kBlue)), url));
    EXPECT_EQ(OnDisk("pic.png"), kGreen);
}

TEST_F(ImageLoaderTest, TheLatestAddressWins) {
    ImageLoader& view = View("View");
    view.LoadImage(server.Url("/held/blue.png"));
    ASSERT_TRUE(FramesUntil([&] { return server.Held() == 1; }));
    // An empty address shows the placeholder and lets the download run.
    view.LoadImage("");
    EXPECT_EQ(Shown(view), placeholder);
    EXPECT_TRUE(engine::Log::Contains("Image URL is null or empty. Loading default texture."));
    server.Release();
    ASSERT_TRUE(FramesUntil([&] { return ColourOf(Shown(view)) == kBlue; }));

    // A new address stops the download still running; only it is shown.
    ImageLoader& other = View("Other");
    nettest::LoopbackServer slow;
    slow.server.Get("/a.png", [&](const httplib::Request&, httplib::Response& res) {
        slow.Hold();
        res.set_content(Png(kBlue), "image/png");
    });
    slow.Start();
    other.LoadImage(slow.Url("/a.png"));
    ASSERT_TRUE(FramesUntil([&] { return slow.Held() == 1; }));
    other.LoadImage(server.Url("/pics/green.png"));
    ASSERT_TRUE(Settled(other));
    slow.Release();
    runtime.RunFrames(10);
    EXPECT_EQ(ColourOf(Shown(other)), kGreen);
    EXPECT_FALSE(engine::DataFiles::Exists("a.png"));
    EXPECT_EQ(other.CacheInRam().count(slow.Url("/a.png")), 0u);
}

TEST_F(ImageLoaderTest, DownloadOnlyFillsTheDiskAndShowsNothing) {
    ImageLoader& view = View("View", true);
    view.LoadImage(server.Url("/pics/green.png"));
    EXPECT_FALSE(Ringing(view));
    ASSERT_TRUE(FramesUntil([&] { return engine::DataFiles::Exists("green.png"); }));
    runtime.RunFrames(2);
    EXPECT_EQ(Shown(view), nullptr);
    EXPECT_FALSE(Ringing(view));
    EXPECT_FALSE(view.Defined());
    EXPECT_EQ(OnDisk("green.png"), kGreen);
}

TEST_F(ImageLoaderTest, FailuresShowThePlaceholderWithALogLine) {
    struct Case {
        std::string url;
        const char* line;
        const char* hidden = nullptr;  // never logged
    } cases[] = {
        {server.Url("/bad/missing.png"), "Image download failed"},
        {server.Url("/bad/empty.png"),
         "Image URL is null or empty. Loading default texture. URL: "},
        {server.Url("/bad/corrupt.png"), "Image is not a picture that can be shown"},
        {server.Url("/bad/huge.png"), "Image is not a picture that can be shown"},
        {"ftp://127.0.0.1/pics/red.png", "Image URL is neither https nor http to this machine"},
        {"file:///etc/passwd", "Image URL is neither https nor http to this machine"},
        {"http://pics.example.com/red.png", "Image URL is neither https nor http to this machine"},
        // Secrets of the address stay out of the log.
        {server.Url("/bad/missing.png?access_token=s3cret"), "Image download failed", "s3cret"},
        {"http://admin:s3cret@127.0.0.1/red.png",
         "Image URL is neither https nor http to this machine", "s3cret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        engine::Log::ClearRing();
        ImageLoader& view = View("View");
        view.LoadImage(c.url);
        ASSERT_TRUE(Settled(view));
        EXPECT_EQ(Shown(view), placeholder);
        EXPECT_TRUE(engine::Log::Contains(c.line));
        if (c.hidden) EXPECT_FALSE(engine::Log::Contains(c.hidden));
        EXPECT_FALSE(Ringing(view));
        engine::Destroy(&view.GetNode());
        runtime.Step();
    }
    EXPECT_TRUE(engine::DataFiles::List().empty());

    // A copy on disk that does not decode is logged and downloaded again.
    engine::DataFiles::Write("red.png", std::string_view("garbage"));
    ImageLoader& view = View("Again");
    view.LoadImage(server.Url("/pics/red.png"));
    ASSERT_TRUE(Settled(view));
    EXPECT_EQ(ColourOf(Shown(view)), kRed);
    EXPECT_TRUE(engine::Log::Contains("red.png is not a readable picture"));
}

TEST_F(ImageLoaderTest, EnablingLoadsTheAddressSetInTheScene) {
    auto& node = runtime.Scenes().LoadedAt(0).Add("Late");
    node.SetActive(false);
    node.AddComponent<engine::ui::RawImage>();
    auto& view = node.AddComponent<ImageLoader>();
    view.UrlToLoad = server.Url("/pics/green.png");
    node.SetActive(true);
    ASSERT_TRUE(Settled(view));
    EXPECT_EQ(ColourOf(Shown(view)), kGreen);
    node.SetActive(false);
    node.SetActive(true);  // shown once: enabling again changes nothing
    EXPECT_TRUE(view.IsLoaded());
    EXPECT_EQ(Requests("/pics/green.png"), 1u);
}

TEST_F(ImageLoaderTest, DownloadImageHandsOverTheTextureOnly) {
    auto& owner = View("Owner");
    std::shared_ptr<engine::Texture> got;
    owner.StartRoutine(
        ImageLoader::DownloadImage(server.Url("/pics/red.png"), [&](auto t) { got = t; }));
    ASSERT_TRUE(FramesUntil([&] { return got != nullptr; }));
    EXPECT_EQ(ColourOf(got), kRed);
    EXPECT_FALSE(engine::DataFiles::Exists("red.png"));

    bool called = false;
    owner.StartRoutine(
        ImageLoader::DownloadImage(server.Url("/bad/missing.png"), [&](auto) { called = true; }));
    ASSERT_TRUE(FramesUntil([&] { return engine::Log::Contains("Image download failed"); }));
    EXPECT_FALSE(called);
}

TEST_F(ImageLoaderTest, DownloadImageReportsEveryFailureOnce) {
    auto& owner = View("Owner");
    for (std::string url :
         {server.Url("/bad/missing.png"), std::string("ftp://example.org/a.png"), std::string()}) {
        SCOPED_TRACE(url);
        int loaded = 0, failed = 0;
        owner.StartRoutine(ImageLoader::DownloadImage(
            url, [&](auto) { ++loaded; }, [&] { ++failed; }));
        ASSERT_TRUE(FramesUntil([&] { return failed > 0; }));
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(loaded, 0);
    }
    int loaded = 0, failed = 0;
    owner.StartRoutine(ImageLoader::DownloadImage(
        server.Url("/pics/red.png"), [&](auto) { ++loaded; }, [&] { ++failed; }));
    ASSERT_TRUE(FramesUntil([&] { return loaded > 0; }));
    EXPECT_EQ(failed, 0);
}

}  // namespace
}  // namespace Vornak
