/*
 * Checks how the manager fills a dropdown with team names and then loads their pictures in the
 * background. The names stand in the list as soon as Setup returns; the pictures arrive while the
 * runtime runs, and the Setup callback fires once when each team is settled by a picture, a
 * placeholder or neither. Start wires this up and hands the manager to the test, whose hold on it
 * decides how long it lives. The dropdown and the CoroutineManager belong to the scene and outlive
 * it.
 */
#include "accounts/FavoriteTeamDropdownManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "AccountsFixture.h"
#include "engine/Scene.h"
#include "engine/media/Texture.h"
#include "engine/net/LoopbackListener.h"
#include "engine/net/WebRequest.h"

namespace Vornak {
namespace {

namespace ui = engine::ui;
using AccountsTests::AccountsFixture;

// Placeholder stands for a picture that could not be loaded. Nothing means that the entry has no
// image at all, as happens to the second of two teams with the same name.
enum class Shown { Picture, Placeholder, Nothing };

struct Team {
    std::string name;
    std::string picture;  // a path on the local back end, or a whole address
};

class FavoriteTeamDropdownManagerTest : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        runtime->Scenes().Register("S", [this](engine::Scene& s) {
            engine::Node& node = s.Add("Teams");
            dropdown = &node.AddComponent<ui::Dropdown>();
            coroutines = &node.AddComponent<CoroutineManager>();
        });
        runtime->Scenes().Load("S");
        runtime->Step();
        // A null texture is enough, because ShownAt recognises the placeholder by comparing
        // pointers and never looks at its content.
        placeholder = engine::Sprite::Create(nullptr);
    }

    std::unique_ptr<FavoriteTeamDropdownManager> Start(const std::vector<Team>& teams) {
        std::vector<std::shared_ptr<Entities::Competitor>> competitors;
        for (const Team& team : teams) {
            auto competitor = std::make_shared<Entities::Competitor>();
            competitor->Name = team.name;
            competitor->IconUrl =
                team.picture.starts_with("http") ? team.picture : server.BaseUrl() + team.picture;
            competitors.push_back(competitor);
        }
        auto manager =
            std::make_unique<FavoriteTeamDropdownManager>(competitors, *dropdown, *coroutines);
        // Set before Setup, which starts the loading that may need it. With no teams, Setup even
        // reports before it returns.
        manager->placeholderPicture = placeholder;
        manager->Setup([this](ui::Dropdown& list) {
            ++finished;
            EXPECT_EQ(&list, dropdown);
            for (const auto& option : list.Options())
                EXPECT_NE(option.text, "Loading") << "the list is complete when it is reported";
        });
        return manager;
    }

    Shown ShownAt(std::size_t entry) const {
        // at() throws for an entry that does not exist, so a list that is too short fails the test
        // instead of reading past its end.
        const auto& image = dropdown->Options().at(entry).image;
        if (!image) return Shown::Nothing;
        return image == placeholder ? Shown::Placeholder : Shown::Picture;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& option : dropdown->Options()) texts.push_back(option.text);
        return texts;
    }

    ui::Dropdown* dropdown = nullptr;
    CoroutineManager* coroutines = nullptr;
    std::shared_ptr<engine::Sprite> placeholder;
    int finished = 0;
};

TEST_F(FavoriteTeamDropdownManagerTest, FinishesOnceWhenEveryPictureHasArrivedOrFailed) {
    struct Case {
        const char* what;
        std::vector<Team> teams;
        std::vector<Shown> shown;
    };
    const Case cases[] = {
        {"three pictures",
         {{"Lions", "/pictures/teams/lions.png"},
          {"Eagles", "/pictures/teams/eagles.png"},
          {"Sharks", "/pictures/teams/sharks.png"}},
         {Shown::Picture, Shown::Picture, Shown::Picture}},
        {"one download fails",
         {{"Lions", "/pictures/teams/lions.png"},
          {"Nobody", "/pictures/teams/nobody.png"},
          {"Sharks", "/pictures/teams/sharks.png"}},
         {Shown::Picture, Shown::Placeholder, Shown::Picture}},
        {"an address that is never fetched",
         {{"Lions", "/pictures/teams/lions.png"}, {"Ftp", "ftp://example.org/ftp.png"}},
         {Shown::Picture, Shown::Placeholder}},
        {"only an address that is never fetched",
         {{"Ftp", "ftp://example.org/ftp.png"}},
         {Shown::Placeholder}},
        {"two teams of one name",
         {{"Lions", "/pictures/teams/lions.png"},
          {"Lions", "/pictures/teams/eagles.png"},
          {"Sharks", "/pictures/teams/sharks.png"}},
         {Shown::Picture, Shown::Nothing, Shown::Picture}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dropdown and the counter are shared by all cases, while each case gets its own
        // manager, destroyed at the end of the pass.
        finished = 0;
        auto manager = Start(c.teams);
        std::vector<std::string> names;
        for (const Team& team : c.teams) names.push_back(team.name);
        // Read before the runtime has run again, so this shows that the names do not wait for the
        // pictures.
        EXPECT_EQ(Texts(), names) << "the Loading entry is gone, the teams stay in order";
        ASSERT_TRUE(RunUntil([&] { return finished > 0; }));
        // Gives a second, unwanted report time to arrive before the count is checked.
        runtime->RunFor(0.2);
        EXPECT_EQ(finished, 1);
        // Despite its name the count includes teams whose picture failed: with one failed download
        // out of three it still reaches 3. The second team of a shared name is counted too.
        EXPECT_EQ(manager->LoadedCompetitors(), static_cast<int>(c.teams.size()));
        for (std::size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(ShownAt(i), c.shown[i]) << "entry " << i;
        if (c.shown[0] == Shown::Picture) {
            const auto& sprite = *dropdown->Options()[0].image;
            EXPECT_EQ(sprite.pivotX, 0) << "pivot at the lower-left corner";
            EXPECT_EQ(sprite.pivotY, 0);
            EXPECT_GE(sprite.Width(), 128);
        }
    }
}

// No download will ever end here, so the report has to come from Setup itself; the test runs no
// frame before it looks.
TEST_F(FavoriteTeamDropdownManagerTest, NoTeamsFinishAtOnce) {
    auto manager = Start({});
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(dropdown->Options().empty());
}

TEST_F(FavoriteTeamDropdownManagerTest, APictureThatNeverArrivesIsGivenUpAfterTenSeconds) {
    int port = 0;
    // The socket listens but nothing ever answers on it. The download neither succeeds nor fails
    // by itself, so only the manager's own time limit can end it.
    int silent = nettest::ListenOnLoopback(4, port);
    ASSERT_GE(silent, 0);
    auto manager = Start({{"Lions", "/pictures/teams/lions.png"},
                          {"Silent", "http://127.0.0.1:" + std::to_string(port) + "/x.png"}});
    // Waits until Lions is settled, so that the silent address is the only one open while the time
    // is measured.
    ASSERT_TRUE(RunUntil([&] { return manager->LoadedCompetitors() == 1; }));
    // With a wait of ten seconds, this looks after 9 s, when the report must still be missing, and
    // again after 10.5 s, when it must have come.
    runtime->RunFor(FavoriteTeamDropdownManager::kPictureWait - 1);
    EXPECT_EQ(finished, 0);
    runtime->RunFor(1.5);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ShownAt(0), Shown::Picture);
    EXPECT_EQ(ShownAt(1), Shown::Placeholder);
    ::close(silent);
}

TEST_F(FavoriteTeamDropdownManagerTest, AManagerThatIsGoneIsNotCalledBack) {
    auto manager = Start({{"Lions", "/pictures/teams/lions.png"}});
    // Destroyed while its download is under way.
    manager.reset();
    runtime->RunFor(0.1);
    // First the request has to wind down, then the time limit has to pass, so that both ways of
    // calling back into the manager have had their chance.
    ASSERT_TRUE(RunUntil([] { return engine::WebRequest::ActiveCount() == 0; }));
    runtime->RunFor(FavoriteTeamDropdownManager::kPictureWait + 1);
    EXPECT_EQ(finished, 0);
    // The CoroutineManager lives on in the scene, so a routine left behind by the manager would
    // still be counted here.
    EXPECT_EQ(coroutines->RoutineCount(), 0u);
}

}  // namespace
}  // namespace Vornak
