/*
 * Builds the shake screen once, on its own canvas, and wires it to a ShakePopup on the screen's
 * node. The popup receives the colours and the pieces it changes, while the two buttons call back
 * into it through a Ref. The round back control is a separate function so that other full screens
 * can use it, and it leaves the click to its caller.
 */
#include "scenes/ShakeScreen.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "feed/ShakePopup.h"
#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

// Over the start-up screens, under the status overlay and the popups.
constexpr int kShakeSortOrder = 20;
constexpr float kRing = 600, kRingWidth = 12, kDisc = 420;
constexpr float kPhoneWidth = 120, kPhoneHeight = 190;
constexpr float kBackSize = 112;

// A phone outline between the lines of its buzz, in the dark of the background.
void Phone(const Kit& kit, Node& emblem) {
    // The lines are children of the phone, so they move and turn with it. The outer ones end at
    // 150 + 8 = 158 from the centre, inside the disc's radius of 210, where the background colour
    // stands out.
    Node& phone = Kit::Centred(emblem, "Phone", kPhoneWidth, kPhoneHeight);
    kit.Fill(phone, kit.Themes().Background, 24).borderWidth = 16;
    struct Line {
        float x, height;
    };
    constexpr Line kLines[] = {{-110, 100}, {-150, 60}, {110, 100}, {150, 60}};
    for (const Line& line : kLines) {
        Node& node = Kit::Centred(phone, "Buzz", 16, line.height);
        ui::RectOf(node).anchorOffset = {line.x, 0};
        kit.Fill(node, kit.Themes().Background, 8);
    }
}

}  // namespace

// The button sits on the returned node itself, so the caller finds it there with GetComponent. A
// radius of half the size makes the fill a circle.
Node& BackControl(const Kit& kit, Node& screen) {
    Node& node = screen.AddChild("BackButton");
    ui::Rect& rect = ui::RectOf(node);
    rect.SetAnchor({0, 1});
    rect.pivot = {0, 1};
    rect.anchorOffset = {Look::kMargin, -Look::kMargin};
    rect.extraSize = {kBackSize, kBackSize};
    kit.Fill(node, kit.Themes().Secondary, kBackSize / 2);
    node.AddComponent<ui::Button>();
    kit.Icon(Kit::Stretched(node, "Icon"), "arrow_back", Look::kIcon);
    return node;
}

void AddShakeScreen(Node& screens) {
    Kit kit = Kit::Of(screens);
    Node& canvas = Kit::Canvas(screens, "ShakeCanvas", kShakeSortOrder);
    Node& screen = canvas.AddChild("ShakePopup");
    ui::Group& group = kit.Screen(screen);
    auto& popup = screen.AddComponent<ShakePopup>();
    popup.Shake = Ref(group);

    ThemeManager& themes = kit.Themes();
    popup._standardColor = themes.Primary;
    popup._sponsoredColor = themes.Alternative;
    popup._lightningColor = themes.FontPrimary;

    // What the shake is: the app's mark for the authentication shake, a title for the others.
    Node& logo = Kit::Band(screen, "SponsorLogo", 120, 320);
    // The mark and the name share the band of 320: the mark of 220, raised by 50, reaches the
    // band's top and ends 100 above its bottom, which leaves 20 over the name's 80. This band and
    // the title's overlap, so the two are alternatives and not a pair.
    ui::RectOf(kit.Mark(logo, "Mark", 220)).anchorOffset = {0, 50};
    kit.Write(Kit::BottomBand(logo, "Name", 0, 80), TextRole::Title, "VORNAK", Ink::Accent);
    popup._sponsorLogo = Ref(logo);
    Node& title = Kit::Band(screen, "Title", 260, 140, Look::kMargin);
    kit.Write(title, TextRole::Display, "SHAKE!");
    popup._shakeTitle = Ref(title);

    // The emblem: a phone shaking on a disc inside a ring, both in the shake's colour.
    Node& emblem = Kit::Centred(screen, "Emblem", kRing, kRing, 120);
    ui::Image& ring = kit.Fill(Kit::Stretched(emblem, "Ring"), themes.Primary, kRing / 2);
    ring.borderWidth = kRingWidth;
    ui::Image& disc =
        kit.Fill(Kit::Centred(emblem, "Disc", kDisc, kDisc), themes.Primary, kDisc / 2);
    Phone(kit, emblem);

    popup.Instruction = Ref(kit.Write(Kit::Centred(screen, "Instruction", 984, 220, -380),
                                      TextRole::Headline, "", Ink::Primary, ui::Align::Top));

    // Shown only on a device without an accelerometer.
    ButtonParts button = kit.PrimaryButton(screen, "ShakeButton", "SHAKE", 640);
    ui::Rect& buttonRect = ui::RectOf(*button.node);
    buttonRect.SetAnchor({0.5f, 0});
    buttonRect.pivot = {0.5f, 0};
    buttonRect.anchorOffset = {0, 200};
    button.node->SetActive(false);
    // The popup gets the node, not the button component, because the node is what was made
    // inactive.
    popup.shakeBtn = Ref(*button.node);

    Node& back = BackControl(kit, screen);
    popup.BackButton = Ref(back);

    // These pieces carry the shake's colour together. A new piece that should follow the colour
    // has to be added here as well.
    popup._customizableUIPieces = {Ref(ring), Ref(disc), Ref(*button.face)};

    Ref<ShakePopup> self(popup);
    button.button->onClick.AddSceneListener([self] {
        if (self) self->BTN_ShakeBtn();
    });
    back.GetComponent<ui::Button>()->onClick.AddSceneListener([self] {
        if (self) self->LeaveShake();
    });
}

}  // namespace Vornak::Scenes
