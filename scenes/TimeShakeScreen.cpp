/*
 * Builds the timed shaking screen as a tree of nodes and gives its manager handles to the parts
 * that change. AddTimeShakeScreen creates the canvas, the screen and the manager first, since
 * Cronometer writes the three value texts straight into that manager. The title, phone and
 * stopwatch are visible from the start, while the result caption and the close control begin
 * unseen. Clicks go back to the manager through scene listeners, so no timing is kept here.
 */
#include "scenes/TimeShakeScreen.h"

#include <string>

#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "feed/TimeShakeManager.h"
#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

// With the shake screen: over the start-up screens, under the overlay and the popups.
constexpr int kTimeShakeSortOrder = 20;
constexpr float kClockWidth = 900, kClockHeight = 260, kDigitsSize = 150;
constexpr float kDigitWidth = 200, kMillisWidth = 290, kSeparatorWidth = 60;
// The phone's corners lie about 142 from its centre, well within the disc's radius of 210.
constexpr float kDisc = 420, kPhoneWidth = 150, kPhoneHeight = 240;

// Anchored along the clock's left edge from bottom to top, so a field takes the clock's full
// height and only x and width need working out. Wrapping is off to keep the digits on one line.
ui::Text& Digits(const Kit& kit, Node& clock, const std::string& name, float x, float width,
                 std::string text, Ink ink = Ink::Primary) {
    Node& node = clock.AddChild(name);
    ui::Rect& rect = ui::RectOf(node);
    rect.SetAnchors({0, 0}, {0, 1});
    rect.pivot = {0, 0.5f};
    rect.anchorOffset = {x, 0};
    rect.extraSize = {width, 0};
    ui::Text& digits = kit.Write(node, TextRole::Display, std::move(text), ink);
    digits.fontSize = kDigitsSize;
    digits.wrap = false;
    return digits;
}

// The stopwatch: minutes, seconds and milliseconds as children 0, 2 and 4
// with the separators between them, which the shake card reads once done.
Node& Cronometer(const Kit& kit, Node& screen, TimeShakeManager& manager) {
    Node& clock = Kit::Centred(screen, "Cronometer", kClockWidth, kClockHeight,
                               TimeShakeManager::kCronometerPlayingY);
    kit.Fill(clock, kit.Themes().Secondary, Look::kCardRadius);
    // Starts at (900 - 400 - 120 - 290) / 2 = 45, then each field begins where the last one ended:
    // 45, 245, 305, 505 and 565, ending at 855. Adding another child between these calls would
    // shift the indices the shake card reads.
    float x = (kClockWidth - 2 * kDigitWidth - 2 * kSeparatorWidth - kMillisWidth) / 2;
    manager.minuteValueText = Ref(Digits(kit, clock, "Minutes", x, kDigitWidth, "00"));
    x += kDigitWidth;
    Digits(kit, clock, "Separator", x, kSeparatorWidth, ":", Ink::Accent);
    x += kSeparatorWidth;
    manager.secondValueText = Ref(Digits(kit, clock, "Seconds", x, kDigitWidth, "00"));
    x += kDigitWidth;
    Digits(kit, clock, "Separator", x, kSeparatorWidth, ".", Ink::Accent);
    x += kSeparatorWidth;
    manager.milisecondValueText = Ref(Digits(kit, clock, "Milliseconds", x, kMillisWidth, "000"));
    return clock;
}

// A phone on a disc of the primary colour, with a stopwatch face on its screen.
Node& PhonePicture(const Kit& kit, Node& screen) {
    Node& picture = Kit::Centred(screen, "Cellphone", kDisc, kDisc, 160);
    kit.Fill(Kit::Stretched(picture, "Disc"), Ink::Accent, kDisc / 2);
    Node& phone = Kit::Centred(picture, "Phone", kPhoneWidth, kPhoneHeight);
    kit.Fill(phone, kit.Themes().Background, 28).borderWidth = 16;
    kit.Icon(Kit::Stretched(phone, "Icon"), "schedule", 96, Ink::OnAccent);
    return picture;
}

}  // namespace

void AddTimeShakeScreen(Node& screens) {
    Kit kit = Kit::Of(screens);
    Node& canvas = Kit::Canvas(screens, "TimeShakeCanvas", kTimeShakeSortOrder);
    Node& screen = canvas.AddChild("TimeShakeManager");
    ui::Group& group = kit.Screen(screen);
    auto& manager = screen.AddComponent<TimeShakeManager>();
    manager.Canvas = Ref(group);

    kit.Write(Kit::Band(screen, "Title", 200, 140, Look::kMargin), TextRole::Display, "TIME SHAKE");
    manager.instructionText =
        Ref(kit.Write(Kit::Band(screen, "Instruction", 380, 140, Look::kMargin), TextRole::Headline,
                      "Shake your phone for as long as you can!"));

    Node& phone = PhonePicture(kit, screen);
    manager.cellphoneImageGroup = Ref(phone.AddComponent<ui::Group>());

    // Above the stopwatch once it has moved up to the middle.
    ui::Text& yourTime = kit.Write(Kit::Centred(screen, "YourTime", 984, 100, 220), TextRole::Title,
                                   "YOUR TIME", Ink::Accent);
    // Transparent but active, so raising alpha is enough to show it; the close control below also
    // has to be activated.
    yourTime.color.a = 0;
    manager.yourTimeText = Ref(yourTime);

    manager.cronometerTransform = Ref(ui::RectOf(Cronometer(kit, screen, manager)));

    Node& close = Kit::Centred(screen, "CloseButton", 640, Look::kButtonHeight, -240);
    ui::Text& closeText = kit.Write(close, TextRole::Title, "CLOSE", Ink::Accent);
    closeText.color.a = 0;
    // No other graphic is given to the button here, so the text has to take the hits itself.
    closeText.hitTestable = true;
    close.SetActive(false);
    manager.closeButtonText = Ref(closeText);
    // The listeners outlive this function, so they hold a handle and test it at each click; once
    // the manager is gone, a click does nothing.
    Ref<TimeShakeManager> self(manager);
    close.AddComponent<ui::Button>().onClick.AddSceneListener([self] {
        if (self) self->CloseTimeShake();
    });

#ifndef NDEBUG
    // Reports a shake without shaking, for trying the screen out; never shipped.
    ButtonParts skip = kit.SecondaryButton(screen, "SkipButton", "SKIP", 320);
    ui::Rect& skipRect = ui::RectOf(*skip.node);
    skipRect.SetAnchor({0.5f, 0});
    skipRect.pivot = {0.5f, 0};
    skipRect.anchorOffset = {0, 120};
    manager.skipButton = Ref(*skip.node);
    skip.button->onClick.AddSceneListener([self] {
        if (self) self->SkipTimeShake();
    });
#endif
}

}  // namespace Vornak::Scenes
