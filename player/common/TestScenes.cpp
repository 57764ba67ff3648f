/*
 * Builds three scenes that exercise drawing, the error popup and the series pick, with textures
 * and event data made in code. RegisterTestScenes ties each scene's name to a builder, which lays
 * out the nodes and links the components. What happens after that is left to the components:
 * TapCounter answers clicks, while ShowErrorPopup and SeriesPickHost act once they have started.
 * The builders must therefore fill the components' references before the scene runs.
 */
#include "player/common/TestScenes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Wait.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "prediction/BestOfX.h"
#include "scenes/BestOfXTemplate.h"
#include "scenes/PopupScene.h"
#include "scenes/kit/Kit.h"
#include "shell/services/GeneralPopupSingleton.h"

namespace Vornak::Player {
namespace {

using namespace engine::ui;

// Counts the button's clicks on its label, and turns the button green.
class TapCounter : public engine::Component {
public:
    // Both are set by BuildRenderTest after the component is added, so they are empty for a
    // moment; RequiredReferences names them as links that must be filled.
    engine::Ref<Text> label;
    engine::Ref<Image> face;
    int taps = 0;
    void Tap() {
        // Counted before the label is written, so the first click shows "Taps: 1".
        ++taps;
        if (label) label->SetText("Taps: " + std::to_string(taps));
        if (face) face->color = {0.1f, 0.65f, 0.3f, 1};
    }

protected:
    void RequiredReferences(engine::ReferenceCheck& c) const override {
        c.Require("label", label);
        c.Require("face", face);
    }
};

std::shared_ptr<engine::Texture> Checkerboard() {
    engine::Image image(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            // Neighbouring cells differ because one step in x or y changes the sum by one: (0, 0)
            // gets the blue 30, 90, 200 and (1, 0) the orange 230, 120, 20.
            bool odd = (x + y) % 2 != 0;
            p[0] = odd ? 230 : 30, p[1] = odd ? 120 : 90, p[2] = odd ? 20 : 200, p[3] = 255;
        }
    return engine::Texture::Create(std::move(image));
}

std::shared_ptr<engine::Texture> Disc() {
    // The leading bytes FA, C8 and 28 are the 250, 200 and 40 painted below, and the last one is a
    // zero alpha.
    engine::Image image(64, 64,
                        0xFAC82800);  // transparent, of the same colour: no dark rim when scaled
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The middle of pixels 0 to 63 is 31.5, so the disc sits evenly in the image.
            // Comparing squares saves a root: on row 31, pixel 1 gives 930.5 and stays clear,
            // while pixel 2 gives 870.5, under 900, and is painted.
            float dx = x - 31.5f, dy = y - 31.5f;
            if (dx * dx + dy * dy > 30 * 30) continue;
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = 250, p[1] = 200, p[2] = 40, p[3] = 255;
        }
    return engine::Texture::Create(std::move(image));
}

// A child at (x, y) from the canvas's bottom left, of the given size.
engine::Node& Place(engine::Node& parent, const std::string& name, float x, float y, float w,
                    float h) {
    engine::Node& node = parent.AddChild(name);
    Rect& r = RectOf(node);
    // With anchor and pivot both at the bottom left, the offset runs from corner to corner and the
    // extra size is the full size. For a node placed inside another, such as "Caption" in "Strip",
    // the corner is that parent's and not the canvas's.
    r.SetAnchor({0, 0});
    r.pivot = {0, 0};
    r.anchorOffset = {x, y};
    r.extraSize = {w, h};
    return node;
}

// The view is returned so that callers can set what is not a parameter here, such as weight, face
// or wrapping.
Text& Label(engine::Node& node, std::string text, float size, Color colour, Align alignment) {
    Text& t = node.AddComponent<Text>();
    t.SetText(std::move(text));
    t.fontSize = size;
    t.color = colour;
    t.alignment = alignment;
    return t;
}

void BuildRenderTest(engine::Scene& scene) {
    engine::Node& canvas = scene.Add("Canvas");
    canvas.AddComponent<Canvas>();

    engine::Node& back = canvas.AddChild("Background");
    // It covers the whole canvas, so it is added before everything that has to appear over it.
    RectOf(back).Stretch();
    auto gradient = std::make_shared<Material>("gradient");
    gradient->SetColor("_GradientTop", {0.15f, 0.3f, 0.7f, 1});
    gradient->SetColor("_GradientBottom", {0.95f, 0.95f, 1, 1});
    back.AddComponent<Image>().SetSharedMaterial(gradient);

    engine::Node& title = Place(canvas, "Title", 40, 1660, 1000, 200);
    Label(title, "Vornak", 150, Color::White(), Align::Center).fontStyle = FontStyle::Bold;
    title.AddComponent<Outline>().outlineOffset = {6, -6};
    title.GetComponent<Outline>()->outlineColor = {0.05f, 0.05f, 0.2f, 1};

    auto board = Checkerboard();
    Place(canvas, "Picture", 80, 1240, 360, 360).AddComponent<RawImage>().texture = board;
    // The same texture is shown twice, and only the second image gets this material, so the effect
    // of zero saturation can be compared side by side.
    auto grey = std::make_shared<Material>("grey");
    grey->SetFloat("_SaturationLerp", 0);
    auto& greyed = Place(canvas, "Greyed", 640, 1240, 360, 360).AddComponent<RawImage>();
    greyed.texture = board;
    greyed.SetSharedMaterial(grey);

    auto disc = engine::Sprite::Create(Disc());
    Image& sun = Place(canvas, "Sun", 80, 820, 360, 300).AddComponent<Image>();
    sun.sprite = disc;
    // The disc is square and its box is 360 by 300, so keeping the aspect leaves it 300 by 300.
    sun.preserveAspect = true;
    Image& ring = Place(canvas, "Progress", 640, 820, 300, 300).AddComponent<Image>();
    ring.color = {0.8f, 0.1f, 0.4f, 1};
    ring.type = Image::Type::Filled;
    ring.SetFill(0.7f);
    // Half of the 300 side turns the square into a circle, and the border of 40 makes it a ring,
    // of which the fill above shows 70 percent.
    ring.cornerRadius = 150;
    ring.borderWidth = 40;

    // A pill on a left-to-right gradient, a semibold label and an icon glyph.
    engine::Node& strip = Place(canvas, "Strip", 80, 1130, 920, 100);
    auto sideways = std::make_shared<Material>("sideways");
    sideways->SetColor({0.95f, 0.45f, 0.1f, 1});
    sideways->SetColor("_Color2", {0.45f, 0.15f, 0.75f, 1});
    Image& pill = strip.AddComponent<Image>();
    pill.SetSharedMaterial(sideways);
    // Half the strip's height of 100, which rounds its ends fully.
    pill.cornerRadius = 50;
    Text& caption = Label(Place(strip, "Caption", 50, 0, 700, 100), "SemiBold label", 48,
                          Color::White(), Align::Left);
    caption.fontWeight = FontWeight::SemiBold;
    Text& star =
        Label(Place(strip, "Icon", 800, 14, 72, 72), "\ue838", 72, Color::White(), Align::Center);
    // The glyph's code lies in Unicode's private use area, where its shape depends on the font, so
    // the icon face has to be chosen.
    star.face = FontFace::Icons;

    // Only the window of the mask shows of the long text and the bar.
    engine::Node& window = Place(canvas, "Masked", 80, 560, 920, 180);
    window.AddComponent<Image>().color = {1, 1, 1, 1};
    window.AddComponent<Mask>();
    // Runs from -100 to 1100 in a window 920 wide, so it sticks out on both sides and the mask has
    // something to cut at each edge.
    Place(window, "Bar", -100, 60, 1200, 60).AddComponent<Image>().color = {0.2f, 0.6f, 0.9f, 1};
    Text& clipped = Label(Place(window, "Long", 20, -40, 1800, 200),
                          "A line far too long for the window it sits in, cut at the edge", 64,
                          Color::Black(), Align::Left);
    clipped.wrap = false;

    engine::Node& faded = Place(canvas, "Faded", 80, 340, 920, 180);
    // Set on the parent, so that the card and the note fade together.
    faded.AddComponent<Group>().alpha = 0.5f;
    Image& card = faded.AddComponent<Image>();
    card.color = {0.85f, 0.1f, 0.1f, 1};
    card.cornerRadius = 40;
    faded.AddComponent<Shadow>();
    Label(Place(faded, "Note", 20, 0, 880, 180),
          "Half-transparent group with a wrapped line of text", 48, Color::White(), Align::Center);

    engine::Node& button = Place(canvas, "TapButton", 240, 80, 600, 180);
    Image& face = button.AddComponent<Image>();
    face.color = {0.2f, 0.2f, 0.25f, 1};
    face.cornerRadius = 60;
    Button& tap = button.AddComponent<Button>();
    engine::Node& labelNode = button.AddChild("Label");
    RectOf(labelNode).Stretch();
    Text& label = Label(labelNode, "Tap me", 64, Color::White(), Align::Center);
    // The label is stretched over the whole button and would otherwise be hit in place of the face
    // beneath it.
    label.hitTestable = false;
    TapCounter& counter = button.AddComponent<TapCounter>();
    counter.label = engine::Ref<Text>(&label);
    counter.face = engine::Ref<Image>(&face);
    // The listener holds a Ref and tests it, so a click that comes when the counter is gone does
    // nothing.
    tap.onClick.AddSceneListener([ref = engine::Ref<TapCounter>(&counter)] {
        if (ref) ref->Tap();
    });
}

}  // namespace

// Opens the general popup's error form once the popup layer has started.
class ShowErrorPopup : public engine::Component {
protected:
    void OnStarted() override {
        // Without a popup instance nothing opens and no error is raised.
        if (GeneralPopupSingleton* popup = GeneralPopupSingleton::Instance())
            popup->Show({.isErrorPopup = true});
    }
};

void BuildErrorPopupTest(engine::Scene& scene) {
    Scenes::Kit::Of(scene).Backdrop(scene);
    Scenes::BuildPopups(scene);
    // Added after the popups, whose singleton it looks up when it starts.
    scene.Add("ShowErrorPopup").AddComponent<ShowErrorPopup>();
}

// Opens the series pick once the scene runs and marks its first games as a
// finger would.
class SeriesPickHost : public engine::Component {
public:
    // Both are filled in by BuildSeriesPickTest. The routine uses them a frame after the start,
    // and the shared pointer keeps the event alive until then.
    engine::Ref<BestOfX> module;
    std::shared_ptr<Entities::Entries::EventEntry> event;

protected:
    void OnStarted() override { StartRoutine("Play", Play()); }
    void RequiredReferences(engine::ReferenceCheck& c) const override {
        c.Require("module", module);
    }

private:
    engine::Routine Play() {
        // As a card does it: once the scene runs.
        co_await engine::Wait::NextFrame();
        module->SetupModuleNew(event);
        module->DoTweens(0.5f);
        // The tweens are given 0.5 s, so waiting 0.6 s lets them end before the first mark.
        co_await engine::Wait::Seconds(0.6);
        const char marks[] = {'T', 'B', 'T'};
        for (int i = 0; i < 3; ++i) {
            // The module must have at least three columns by now, as the index is not checked. The
            // marks give top, bottom, top, and each column is marked before SetChoice is called
            // for it.
            NumberTopBottomColumn& column =
                *module->numberTopBottomColumns[static_cast<std::size_t>(i)];
            if (marks[i] == 'T')
                column.CheckTop();
            else
                column.CheckBottom();
            module->SetChoice(i);
        }
    }
};

void BuildSeriesPickTest(engine::Scene& scene) {
    Scenes::Kit kit = Scenes::Kit::Of(scene);
    kit.Backdrop(scene);
    engine::Node& canvas = Scenes::Kit::Canvas(scene, "Canvas", 0);
    engine::Node& card = kit.Card(canvas, "Card", Scenes::kSeriesModuleWidth, 640);
    card.AddComponent<Group>();
    engine::Node& node = engine::Instantiate(Scenes::BestOfXModuleTemplate(), card);
    // The pointer is used without a test, so the template must carry a BestOfX on its root node.
    auto& module = *node.GetComponent<BestOfX>();

    auto event = std::make_shared<Entities::Entries::EventEntry>();
    event->_id = "evt-series";
    // A fixed time keeps the scene's data the same on each run.
    event->Date = Json::DateTime::FromParts(2026, 3, 10, 9, 5, 0, Json::DateTimeKind::Local);
    std::vector<Entities::Ptr<Entities::Competitor>> competitors;
    // The first pair settles the element type, which lets the second be written in bare braces.
    for (auto [id, name] : {std::pair{"cmp-lions", "Lions"}, {"cmp-eagles", "Eagles"}}) {
        auto c = std::make_shared<Entities::Competitor>();
        c->_id = id;
        c->Name = name;
        c->Alias = name;
        competitors.push_back(c);
    }
    event->Competitors = std::move(competitors);
    auto& host = scene.Add("SeriesPickHost").AddComponent<SeriesPickHost>();
    host.module = engine::Ref(module);
    // Moved last, once the event is complete; from here on the host holds it.
    host.event = std::move(event);
}

// Hands over the builder functions themselves; no scene is built in this function.
void RegisterTestScenes(engine::SceneManager& scenes) {
    scenes.Register(kRenderTestScene, BuildRenderTest);
    scenes.Register(kErrorPopupTestScene, BuildErrorPopupTest);
    scenes.Register(kSeriesPickTestScene, BuildSeriesPickTest);
}

}  // namespace Vornak::Player
