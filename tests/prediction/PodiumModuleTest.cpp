// The podium bodies: the event card's (pictures, information, top bar,
// submit button), its podium loader, and the result card's body.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PredictionFixtures.h"
#include "backend/images/ImageCache.h"
#include "backend/images/ImageLoader.h"
#include "engine/Template.h"
#include "engine/media/Image.h"
#include "engine/media/Texture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "prediction/CompetitorNotificationController.h"
#include "prediction/PodiumEntryLoader.h"
#include "prediction/PodiumModuleController.h"
#include "shell/ui/MyExtensions.h"

namespace Vornak::PredictionTests {
namespace {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

// Each competitor's icon is a one-pixel picture of its own colour in the
// picture cache, so what a view shows tells which competitor it is.
const char* const kIds[] = {"cmp-a", "cmp-b", "cmp-c", "cmp-d", "cmp-e"};

// Used both as the key under which a picture is cached and as the competitor's IconUrl; a
// difference between the two would leave the loaders without a cached picture.
std::string IconOf(const std::string& id) {
    return "https://cdn.test/icons/" + id + ".png";
}

// Packs red, green, blue and alpha from the top byte down. Index 0 gives red 40, 0x280000FF, and
// index 4 gives red 200, 0xC80000FF. Shown looks colours up exactly, so they must stay distinct;
// from index 6 on, 7 * 40 = 280 no longer fits the red byte and wraps to 24.
std::uint32_t ColourFor(std::size_t index) {
    return (std::uint32_t(index + 1) * 40u) << 24 | 0xFFu;
}

// The raw image sits on the same node as the loader because Shown finds it through the loader's
// node.
ImageLoader& Loader(Node& parent, const std::string& name) {
    Node& node = parent.AddChild(name);
    node.AddComponent<ui::RawImage>();
    return node.AddComponent<ImageLoader>();
}

ui::Text& TextAt(Node& parent, const std::string& name) {
    return parent.AddChild(name).AddComponent<ui::Text>();
}

ui::Group& GroupAt(Node& parent, const std::string& name) {
    return parent.AddChild(name).AddComponent<ui::Group>();
}

// Builds the podium for both bodies. Without result the guess row and its references stay unset,
// so only the result card's loader has somewhere to show the guess and its points.
PodiumEntryLoader& BareLoader(Node& parent, bool result) {
    Node& root = parent.AddChild("Podium");
    auto& loader = root.AddComponent<PodiumEntryLoader>();
    loader._podiumCanvas = Ref(root.AddComponent<ui::Group>());
    for (int i = 0; i < 3; ++i) {
        Node& node = root.AddChild("Place" + std::to_string(i + 1));
        Podium place;
        place.PodiumCanvas = Ref(node.AddComponent<ui::Group>());
        place.CompetitorImage = Ref(Loader(node, "Icon"));
        place.CompetitorFlag = Ref(Loader(node, "Flag"));
        place.CompetitorName = Ref(TextAt(node, "Name"));
        place.PodiumPosition.LeftBar = Ref(node.AddChild("L").AddComponent<ui::Image>());
        place.PodiumPosition.CenterBar = Ref(node.AddChild("C").AddComponent<ui::Image>());
        place.PodiumPosition.RightBar = Ref(node.AddChild("R").AddComponent<ui::Image>());
        // The list stores a copy, so the references have to be filled in before this line.
        loader._podium.push_back(place);
    }
    if (result) {
        Node& row = root.AddChild("GuessRow");
        loader.guessRow = Ref(row);
        loader.yourGuessWas = Ref(TextAt(row, "Title"));
        loader.pointsTitle = Ref(TextAt(row, "PointsTitle"));
        loader.pointsGained = Ref(TextAt(row, "Points"));
        for (int i = 0; i < 3; ++i) {
            loader.guessIcons.push_back(Ref(Loader(row, "GuessIcon" + std::to_string(i))));
            loader.guessNames.push_back(Ref(TextAt(row, "GuessName" + std::to_string(i))));
        }
    }
    return loader;
}

Node& BareBody(Node& parent) {
    Node& root = parent.AddChild("PodiumBody");
    auto& body = root.AddComponent<PodiumModuleController>();
    body.rectTransform = Ref(ui::RectOf(root));
    ui::RectOf(root).extraSize = {996, 430};
    Node& pictures = root.AddChild("Pictures");
    body._competitorImages = Ref(pictures.AddComponent<ui::Group>());
    body._centerCompetitor = Ref(Loader(pictures, "Centre"));
    body._leftCompetitor = Ref(Loader(pictures, "Left"));
    body._rightCompetitor = Ref(Loader(pictures, "Right"));
    Node& info = root.AddChild("Information");
    body._competitionInformation = Ref(info.AddComponent<ui::Group>());
    body._competitionSport = Ref(TextAt(info, "Sport"));
    body._competitionName = Ref(TextAt(info, "Name"));
    body._competitionLocation = Ref(TextAt(info, "Location"));
    body._competitionTime = Ref(TextAt(info, "Time"));
    body._competitionNameBg = Ref(info.AddChild("NameBg").AddComponent<ui::Image>());
    body._competitionSportBg = Ref(info.AddChild("SportBg").AddComponent<ui::Image>());
    body._competitionTimeBg = Ref(info.AddChild("TimeBg").AddComponent<ui::Image>());
    body._competitorPodium = Ref(BareLoader(root, false));
    Node& bar = root.AddChild("TopBar");
    // 70 is the closed place of the bar; opening lowers it by 100 to -30. It starts there with
    // alpha 0, the state a closed body must return to.
    ui::RectOf(bar).anchorOffset = {0, 70};
    body._topBar = Ref(bar.AddComponent<ui::Group>());
    body._topBar->alpha = 0;
    body._topBarTitle = Ref(TextAt(bar, "Title"));
    Node& submit = root.AddChild("Submit");
    body._submitCanvas = Ref(submit.AddComponent<ui::Group>());
    body._submitCanvas->alpha = 0;
    body._submit = Ref(submit.AddComponent<ui::Button>());
    // The button starts hidden and disabled, so a usable one in the tests was made so by the body.
    body._submit->interactable = false;
    return root;
}

Node& BareResult(Node& parent) {
    Node& root = parent.AddChild("PodiumResult");
    auto& result = root.AddComponent<CompetitorNotificationController>();
    result._competitionName = Ref(TextAt(root, "Name"));
    result._competitionSport = Ref(TextAt(root, "Sport"));
    result._competitionLocation = Ref(TextAt(root, "Location"));
    result._thisModuleCanvas = Ref(root.AddComponent<ui::Group>());
    for (int i = 0; i < 3; ++i) {
        Podium simple;
        simple.CompetitorImage = Ref(Loader(root, "Simple" + std::to_string(i)));
        result._simplePodiumLoad.push_back(simple);
    }
    result._podiumEntryLoader = Ref(BareLoader(root, true));
    return root;
}

std::shared_ptr<Entities::Answers::PodiumAnswer> Places(std::vector<std::string> ids) {
    auto answer = std::make_shared<Entities::Answers::PodiumAnswer>();
    // The ids are in order of place, the winner first. The list is optional and has to be created
    // before ids are added.
    answer->WinnersIds.emplace();
    for (auto& id : ids) answer->WinnersIds->push_back(id);
    return answer;
}

class PodiumModuleTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        // With all five pictures cached before a body is made, the loaders can take them from
        // there. The map is filled from the same function, so a pixel leads back to its id.
        for (std::size_t i = 0; i < std::size(kIds); ++i) {
            ImageCache::SaveImageToCache(engine::Texture::Create(engine::Image(1, 1, ColourFor(i))),
                                         IconOf(kIds[i]));
            colours[ColourFor(i)] = kIds[i];
        }
    }

    // The competitor a picture shows; "" when it shows none.
    std::string Shown(const engine::Ref<ImageLoader>& loader) const {
        auto* raw = loader->GetNode().GetComponent<ui::RawImage>();
        // No texture or one without width means an empty picture; a picture of a colour outside
        // the map gives "?", so a wrong picture is not mistaken for none.
        if (!raw || !raw->texture || raw->texture->Width() == 0) return "";
        const std::uint8_t* p = raw->texture->GetImage().Pixel(0, 0);
        // Puts the bytes together in the order ColourFor uses: 40, 0, 0, 255 becomes 0x280000FF,
        // which is "cmp-a".
        const std::uint32_t c = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                                (std::uint32_t(p[2]) << 8) | p[3];
        auto it = colours.find(c);
        return it == colours.end() ? "?" : it->second;
    }

    // Counts from the runtime's clock, which the tests advance themselves, so a date keeps its
    // distance from the simulated now. Two hours are 7,200,000 ms; the LL factor makes the product
    // 64 bits wide, since an int would overflow from 597 hours on.
    Json::DateTime InHours(int hours) const {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            runtime.UtcNow().time_since_epoch());
        return Json::DateTime::FromUnixMilliseconds(ms.count() + hours * 3600000LL,
                                                    Json::DateTimeKind::Utc);
    }

    // A podium event with `count` competitors and, with `places`, the player's guess.
    std::shared_ptr<EventEntry> Race(std::size_t count, std::vector<std::string> places = {}) {
        std::vector<Entities::Ptr<Entities::Competitor>> competitors;
        // count may be at most five, the length of kIds. The icon address comes from IconOf so
        // that it hits the cached picture.
        for (std::size_t i = 0; i < count; ++i) {
            auto c = MakeCompetitor(kIds[i], "#00FF00", std::string("Driver ") + kIds[i]);
            c->IconUrl = IconOf(kIds[i]);
            competitors.push_back(c);
        }
        auto e = MakeEvent(std::move(competitors));
        // Two hours ahead keeps the event from starting while a test runs, unless the test sets
        // another date.
        e->Date = InHours(2);
        MakePodium(*e, std::move(places));
        return e;
    }

    // A newer copy of the event with another guess (none when `places` is empty).
    static std::shared_ptr<EventEntry> Copy(const EventEntry& e, std::vector<std::string> places) {
        auto next = std::make_shared<EventEntry>(e);
        // The old guess must go first, or a copy without places would still carry it.
        next->PlayersAnswers.reset();
        if (places.empty()) return next;
        MakePodium(*next, std::move(places));
        // Sets the goals back to those of the source after MakePodium, so the copy differs in its
        // guess and not in its goals.
        next->Goals = e.Goals;
        return next;
    }

    PodiumModuleController& Body() {
        return *engine::Instantiate(BareBody, *canvas).GetComponent<PodiumModuleController>();
    }

    // Left, centre, right stands for second, first, third: a guess of a, b, c reads as b, a, c.
    std::vector<std::string> Pictures(PodiumModuleController& body) const {
        return {Shown(body._leftCompetitor), Shown(body._centerCompetitor),
                Shown(body._rightCompetitor)};
    }

    std::map<std::uint32_t, std::string> colours;
};

TEST_F(PodiumModuleTest, WithoutAGuessThreeShuffledPicturesAreChosenOnceAndAGuessReplacesThem) {
    auto e = Race(5);
    MyExtensions::Seed(7);
    PodiumModuleController& body = Body();
    body.Init(e);

    // What the seeded shuffle gives: the last three items, centre first.
    std::vector<std::string> ids(std::begin(kIds), std::end(kIds));
    // The same seed and a list of the same length replay the shuffle that Init made, so the
    // expected three can be worked out here instead of written down.
    MyExtensions::Seed(7);
    MyExtensions::Shuffle(ids);
    const std::vector<std::string> chosen{ids[3], ids[4], ids[2]};
    EXPECT_EQ(Pictures(body), chosen);

    // With another seed a second shuffle would most likely give other pictures, so an update that
    // chose again would be noticed.
    MyExtensions::Seed(99);
    body.OnUpdate(Copy(*e, {}));
    EXPECT_EQ(Pictures(body), chosen) << "an update keeps the random three";

    // The first guess arrives while the body is closed: 2nd left, 1st centre, 3rd right.
    body.OnUpdate(Copy(*e, {"cmp-e", "cmp-a", "cmp-c"}));
    EXPECT_EQ(Pictures(body), (std::vector<std::string>{"cmp-a", "cmp-e", "cmp-c"}));
    runtime.RunFor(0.6);
    EXPECT_FLOAT_EQ(body._competitorImages->alpha, 1);
}

TEST_F(PodiumModuleTest, AnUpdateWhileOpenKeepsTheFaceAndReloadsOnlyTheChangedPlaces) {
    struct Row {
        const char* name;
        std::vector<std::string> next;
        std::vector<bool> reloaded;
    };
    const Row rows[] = {
        {"nothing changed", {"cmp-a", "cmp-b", "cmp-c"}, {false, false, false}},
        {"second changed", {"cmp-a", "cmp-d", "cmp-c"}, {false, true, false}},
        {"first and third swapped", {"cmp-c", "cmp-b", "cmp-a"}, {true, false, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto e = Race(4, {"cmp-a", "cmp-b", "cmp-c"});
        PodiumModuleController& body = Body();
        body.Init(e);
        body.Execute(0.5f);
        runtime.RunFor(1);
        PodiumEntryLoader& podium = *body._competitorPodium;
        // A loaded place writes its competitor's name, so the marker survives only where nothing
        // was reloaded. In the swapped row places 1 and 3 lose it and place 2, still "cmp-b",
        // keeps it.
        for (auto& place : podium._podium) place.CompetitorName->SetText("unchanged");
        // Taken while the body is open and before the update: the closed face must still look like
        // this afterwards.
        const auto pictures = Pictures(body);
        body._competitionName->SetText("kept");

        auto next = Copy(*e, row.next);
        SetOwnTexts(*next, {{"LocationKey", "Elsewhere"}});
        next->LocationKey = Json::Text("Elsewhere");
        body.OnUpdate(next);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(podium._podium[i].CompetitorName->GetText() != "unchanged", row.reloaded[i])
                << "place " << i + 1;
        EXPECT_EQ(Pictures(body), pictures) << "the closed face waits for the close";
        EXPECT_EQ(body._competitionName->GetText(), "kept");
        body.GetNode().Destroy();
        runtime.Step();
    }
}

TEST_F(PodiumModuleTest, TheSubmitButtonIsUsableOnlyBeforeTheStart) {
    struct Row {
        const char* name;
        int startInSeconds;
        bool usable;
    };
    const Row rows[] = {
        {"long before the start", 3600, true},
        {"started", -60, false},
        {"starts while the button fades in", 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto e = Race(3, {"cmp-a", "cmp-b", "cmp-c"});
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            runtime.UtcNow().time_since_epoch());
        // The last case starts a quarter of a second into the half-second fade.
        const long long offset = row.startInSeconds == 0 ? 250 : row.startInSeconds * 1000LL;
        e->Date =
            Json::DateTime::FromUnixMilliseconds(ms.count() + offset, Json::DateTimeKind::Utc);
        PodiumModuleController& body = Body();
        body.Init(e);
        body.Execute(0.5f);
        // One second outlasts the half-second fade. In the last row the event starts at 250 ms,
        // halfway through it, so a check made only when the fade begins would leave the button
        // usable.
        runtime.RunFor(1);
        EXPECT_EQ(body._submit->interactable, row.usable);
        EXPECT_EQ(body._submitCanvas->blocksInput, row.usable);
        if (row.startInSeconds != 0) EXPECT_FLOAT_EQ(body._submitCanvas->alpha, row.usable ? 1 : 0);
        body.GetNode().Destroy();
        runtime.Step();
    }
}

TEST_F(PodiumModuleTest, OpeningAndClosingWithinTheMoveLeavesTheTopBarInItsClosedPlace) {
    PodiumModuleController& body = Body();
    body.Init(Race(3));
    ui::Rect& bar = ui::RectOf(body._topBar->GetNode());
    body.Execute(0.5f);
    // 0.2 of the 0.5 seconds have passed when the second Execute turns the opening into a closing,
    // so the bar is somewhere between 70 and -30.
    runtime.RunFor(0.2);
    body.Execute(0.5f);
    runtime.RunFor(1);
    EXPECT_FALSE(body.IsOpen);
    EXPECT_FLOAT_EQ(bar.anchorOffset.Get().y, 70);
    EXPECT_FLOAT_EQ(body._topBar->alpha, 0);
    EXPECT_FALSE(body._animatingTopBar);

    // Opening again shows that the interrupted move left nothing behind: a second step on top of
    // the first would end at 70 - 200 = -130.
    body.Execute(0.5f);
    runtime.RunFor(1);
    EXPECT_FLOAT_EQ(bar.anchorOffset.Get().y, 70 - 100) << "one step down, not two";
    EXPECT_FLOAT_EQ(body._topBar->alpha, 1);
}

TEST_F(PodiumModuleTest, TheResultBodyShowsTheRealPodiumAndTheGuessWithItsPoints) {
    for (bool guessed : {true, false}) {
        SCOPED_TRACE(guessed ? "with a guess" : "without a guess");
        auto e = Race(4, guessed ? std::vector<std::string>{"cmp-d", "cmp-a", "cmp-b"}
                                 : std::vector<std::string>{});
        // Precision carries the points of the guess, shown below as "+7".
        if (guessed) e->PlayersAnswers->front()->Precision = 7;
        // The guess d, a, b differs from the real a, b, c in each place, so a view that mixed up
        // the two would show.
        e->RealAnswers = std::vector<Entities::Ptr<Entities::Abstraction::Answer>>{
            Places({"cmp-a", "cmp-b", "cmp-c"})};
        auto& result = *engine::Instantiate(BareResult, *canvas)
                            .GetComponent<CompetitorNotificationController>();
        result.Init(e);
        PodiumEntryLoader& loader = *result._podiumEntryLoader;
        EXPECT_EQ(Shown(result._simplePodiumLoad[0].CompetitorImage), "cmp-a");
        EXPECT_EQ(Shown(result._simplePodiumLoad[2].CompetitorImage), "cmp-c");
        EXPECT_EQ(loader.guessRow->ActiveSelf(), guessed);

        result.Execute(0.5f);
        runtime.RunFor(1);
        EXPECT_TRUE(result.isOpen);
        EXPECT_FLOAT_EQ(result._thisModuleCanvas->alpha, 0) << "the pictures give way";
        EXPECT_FLOAT_EQ(loader._podiumCanvas->alpha, 1);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Shown(loader._podium[i].CompetitorImage), kIds[i]) << "the real place " << i;
            EXPECT_FLOAT_EQ(loader._podium[i].PodiumCanvas->alpha, 1);
        }
        if (guessed) {
            EXPECT_EQ(loader.pointsGained->GetText(), "+7");
            // Names and icons of the guess run in order of place from index 0, unlike the left,
            // centre, right of the pictures.
            EXPECT_EQ(loader.guessNames[0]->GetText(), "Driver cmp-d");
            EXPECT_EQ(Shown(loader.guessIcons[1]), "cmp-a");
        }
        result.GetNode().Destroy();
        runtime.Step();
    }
}

TEST_F(PodiumModuleTest, AnUnknownCompetitorLeavesItsPlaceTransparent) {
    // Empties the log first, so the message found below comes from this body.
    engine::Log::ClearRing();
    PodiumModuleController& body = Body();
    // The second id belongs to none of the three competitors; the places on either side must still
    // be filled.
    body.Init(Race(3, {"cmp-a", "cmp-gone", "cmp-c"}));
    body.Execute(0.5f);
    runtime.RunFor(1);
    const auto& places = body._competitorPodium->_podium;
    EXPECT_TRUE(engine::Log::Contains("Competitor not found in podium with ID: cmp-gone"));
    EXPECT_FLOAT_EQ(places[1].PodiumCanvas->alpha, 0);
    EXPECT_FLOAT_EQ(places[0].PodiumCanvas->alpha, 1);
    EXPECT_EQ(Shown(places[2].CompetitorImage), "cmp-c");
}

TEST_F(PodiumModuleTest, ShortListsAndEmptyGuessesNeverReachPastTheirEnd) {
    // Two competitors and no guess: two pictures, the third empty.
    PodiumModuleController& few = Body();
    few.Init(Race(2));
    // Which competitor lands left or centre depends on the shuffle, so only filled or empty is
    // compared.
    auto shown = Pictures(few);
    EXPECT_EQ(shown[2], "");
    EXPECT_NE(shown[0], "");
    EXPECT_NE(shown[1], "");

    // A guess record without answers counts as no guess everywhere.
    auto empty = Race(3);
    empty->PlayersAnswers = std::vector<Entities::Ptr<Entities::Answers::PlayerAnswers>>{
        std::make_shared<Entities::Answers::PlayerAnswers>()};
    PodiumModuleController& unanswered = Body();
    unanswered.Init(empty);
    // The list holds one record, so its size alone does not tell whether the player answered.
    EXPECT_FALSE(unanswered.PlayerAnswered());
    unanswered.Execute(0.5f);
    // A guess of one place reaches the open body. There is no check on what it shows: running the
    // next second without reading past the list is the test.
    unanswered.OnUpdate(Copy(*empty, {"cmp-a"}));
    runtime.RunFor(1);

    // A guess and a real podium of two places.
    auto shortGuess = Race(3, {"cmp-b", "cmp-a"});
    shortGuess->RealAnswers =
        std::vector<Entities::Ptr<Entities::Abstraction::Answer>>{Places({"cmp-a", "cmp-b"})};
    PodiumModuleController& body = Body();
    body.Init(shortGuess);
    // Two places in the guess: the first, "cmp-b", goes to the centre, the second to the left, and
    // the right stays empty for want of a third.
    EXPECT_EQ(Pictures(body), (std::vector<std::string>{"cmp-a", "cmp-b", ""}));
    body.Execute(0.5f);
    auto& result =
        *engine::Instantiate(BareResult, *canvas).GetComponent<CompetitorNotificationController>();
    result.Init(shortGuess);
    result.Execute(0.5f);
    runtime.RunFor(1);
    EXPECT_EQ(Shown(result._simplePodiumLoad[2].CompetitorImage), "");
    EXPECT_FLOAT_EQ(result._podiumEntryLoader->_podium[2].PodiumCanvas->alpha, 0);
}

}  // namespace
}  // namespace Vornak::PredictionTests
