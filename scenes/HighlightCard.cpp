/*
 * Builds the highlight card's node tree and the full-screen screen, and wires both to their
 * scripts. The card's template is a function that adds one card under a parent: it makes the root
 * and its HighlightsBanner first, then hangs each view from the masked content and stores a Ref to
 * it in the banner. Taps travel the other way, from the buttons through a Ref to the banner's
 * methods. The card and the full-screen screen are tied by the holder's name, which both sides
 * take from HighlightsBanner.
 */
#include "scenes/HighlightCard.h"

#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "feed/FullScreenRoute.h"
#include "feed/HighlightsBanner.h"
#include "scenes/TemplateParts.h"
#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

constexpr float kTagWidth = 260, kTagHeight = 72, kTagInset = 24;
constexpr float kControlSize = 96, kControlGap = 24;
// Above the home and the popups' dim, under the status overlay.
constexpr int kFullScreenSortOrder = 80;

// Places a round button by its distance from the parent's lower right corner. The offset is to the
// button's centre, so half the size is added: with `right` at 24 the centre lies 72 in and 72 up,
// and the button covers 24 to 120 from the right edge.
ui::Button& Control(const Kit& kit, Node& parent, const std::string& name, const char* icon,
                    float right) {
    Node& node = parent.AddChild(name);
    ui::Rect& rect = ui::RectOf(node);
    rect.lowAnchor = ui::Vec2{1, 0};
    rect.highAnchor = ui::Vec2{1, 0};
    rect.extraSize = ui::Vec2{kControlSize, kControlSize};
    rect.anchorOffset = ui::Vec2{-right - kControlSize / 2, kControlGap + kControlSize / 2};
    kit.Fill(node, Ink::Accent, kControlSize / 2);
    kit.Icon(Kit::Stretched(node, "Icon"), icon, Look::kIcon, Ink::OnAccent);
    return node.AddComponent<ui::Button>();
}

}  // namespace

engine::Template HighlightsBannerTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        Node& root = FeedCardRoot(kit, parent, "HighlightsBanner", kHighlightCardWidth,
                                  kHighlightCardHeight);
        auto& card = root.AddComponent<HighlightsBanner>();
        card.FeedEntryType = Entities::Enums::EntryType::Highlight;
        card.CanGuestEnter = true;
        card.trans = Ref(ui::RectOf(root));

        Node& content = MaskedInner(root);
        card.internalContent = Ref(content);

        Node& picture = Kit::Stretched(content, "Banner");
        auto& image = picture.AddComponent<ui::Image>();
        // Neither the picture nor the video view takes touches, so a tap on them is left to the
        // card's own button.
        image.hitTestable = false;
        image.SetEnabled(false);
        auto& loader = picture.AddComponent<ImageLoader>();
        loader.convertToSprite = true;
        card.bannerImageLoader = Ref(loader);

        Node& video = Kit::Stretched(content, "Video");
        auto& raw = video.AddComponent<ui::RawImage>();
        raw.hitTestable = false;
        raw.SetEnabled(false);  // until the video's first frame
        card.VideoImage = Ref(raw);

        // The tag sits on the upper left and slides out while a video plays.
        Node& tag = content.AddChild("HighlightTag");
        ui::Rect& tagRect = ui::RectOf(tag);
        tagRect.lowAnchor = ui::Vec2{0, 1};
        tagRect.highAnchor = ui::Vec2{0, 1};
        tagRect.extraSize = ui::Vec2{kTagWidth, kTagHeight};
        // Both positions are for the tag's centre: 24 + 130 = 154 at rest, and -260 when out,
        // which puts its right edge at -130, beyond the content's left edge.
        card.DefaultHighlightTagX = kTagInset + kTagWidth / 2;
        card.OutOfScreenHighlightTagX = -kTagWidth;
        tagRect.anchorOffset = ui::Vec2{card.DefaultHighlightTagX, -kTagInset - kTagHeight / 2};
        kit.Fill(tag, Ink::Accent, kTagHeight / 2);
        card.HighlightTag = Ref(tagRect);
        card.HighlightTagText = Ref(
            kit.Write(Kit::Stretched(tag, "Text"), TextRole::Label, "Highlights", Ink::OnAccent));

        ui::Button& play = Control(kit, content, "Play", "play_arrow", kControlGap);
        card.PlayImage = Ref(play.GetNode());
        // Pause stands exactly where play does, so showing both at once would stack them.
        ui::Button& pause = Control(kit, content, "Pause", "pause", kControlGap);
        card.PauseImage = Ref(pause.GetNode());
        // One place further in: 2 * 24 + 96 = 144 from the right, which leaves 24 beside play,
        // whose left edge is at 120.
        ui::Button& full =
            Control(kit, content, "FullScreen", "fullscreen", 2 * kControlGap + kControlSize);
        card.fullscreenButton = Ref(full);
        card.PlayImage->SetActive(false);
        card.PauseImage->SetActive(false);
        full.GetNode().SetActive(false);

        // The listeners test this Ref before each call, so a tap with no banner behind it does
        // nothing.
        Ref<HighlightsBanner> self(&card);
        auto toggle = [self] {
            if (self) self->PauseVideo(false);
        };
        play.onClick.AddListener(toggle);
        pause.onClick.AddListener(toggle);
        full.onClick.AddListener([self] {
            if (self) self->FullScreenMode();
        });
        root.AddComponent<ui::Button>().onClick.AddListener([self] {
            if (self) self->OnClick();
        });
        return root;
    };
}

void AddFullScreenRoute(Node& screens) {
    Kit kit = Kit::Of(screens);
    Node& canvas = Kit::Canvas(screens, "FullScreenCanvas", kFullScreenSortOrder);
    Node& screen = Kit::Stretched(canvas, "FullScreenRoute");
    auto& group = screen.AddComponent<ui::Group>();
    // The screen starts unseen and without input. Showing it takes both steps, since raising alpha
    // alone leaves its input off.
    group.alpha = 0;
    group.SetTakesInput(false);
    kit.Fill(screen, kit.Themes().Background);
    auto& route = screen.AddComponent<FullScreenRoute>();
    route.fullScreenCanvas = Ref(group);
    Node& holder = Kit::Centred(screen, HighlightsBanner::kHolderName, 1080, 1920);
    route.holder = Ref(ui::RectOf(holder));
}

}  // namespace Vornak::Scenes
