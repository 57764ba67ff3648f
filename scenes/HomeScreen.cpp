/*
 * Builds the home screen's canvas and hands the nodes to HomeScreenManager, which runs it. The
 * manager is added first, then given the card templates and the calls to its neighbours, and then
 * each helper builds one area and stores Refs to its parts in the manager. The order matters
 * twice: the feed must exist before its content is shared with the templates, and areas added
 * later lie over earlier ones. Buttons and the pull-to-reload reach the manager through a Ref that
 * is tested on each call.
 */
#include "scenes/HomeScreen.h"

#include "scenes/OptionsModuleTemplate.h"
#include "scenes/PodiumModuleTemplate.h"
#include "scenes/ScoreModuleTemplate.h"
#include "scenes/ShakeCard.h"
#include "scenes/WinnerModuleTemplate.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollView.h"
#include "feed/HomeScreenManager.h"
#include "scenes/CampaignCard.h"
#include "scenes/EventCard.h"
#include "scenes/EventModules.h"
#include "scenes/FeedCards.h"
#include "scenes/GameDayBlock.h"
#include "scenes/HighlightCard.h"
#include "scenes/HomeNeighbours.h"
#include "scenes/HomeRows.h"
#include "scenes/LeagueSections.h"
#include "scenes/QuestionCard.h"
#include "scenes/ResultCard.h"
#include "scenes/Scenes.h"
#include "scenes/kit/Kit.h"
#include "shell/ui/ScrollListPullReloader.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

// Under the start-up, account and shake screens.
constexpr int kHomeSortOrder = 5;
constexpr float kPullHeight = 120, kPullRing = 72;
constexpr float kLogoSize = 120;
constexpr float kStatementWidth = 960, kStatementHeight = 1400;
constexpr float kStatementTitle = 120, kStatementFooter = 200;

// Fills the parent from `top` below its upper edge to `bottom` above its lower one.
Node& Between(Node& parent, const std::string& name, float top, float bottom) {
    // The node is stretched over its parent, shortened by both margins, then moved by half their
    // difference so that each edge lands right. With 120 and 200 it loses 320 in height and its
    // centre rises by 40, which leaves 120 free above and 200 below.
    Node& node = parent.AddChild(name);
    ui::Rect& rect = ui::RectOf(node);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.extraSize = {0, -(top + bottom)};
    rect.anchorOffset = {0, (bottom - top) / 2};
    return node;
}

// A masked scroll view over `area` whose content is a vertical list that fits
// its rows; gives the content.
ui::Rect& ScrollList(Node& area, float spacing, ui::Padding padding) {
    area.AddComponent<ui::Mask>();
    // The scroll view goes on the area itself while the content is what is returned, so callers
    // that need the view ask the area for it afterwards.
    auto& scroll = area.AddComponent<ui::ScrollView>();
    Node& content = area.AddChild("Content");
    ui::Rect& rect = ui::RectOf(content);
    rect.SetAnchors({0, 1}, {1, 1});
    // Pinned by its upper edge, the content grows downwards as rows are added, and the first row
    // keeps its place.
    rect.pivot = {0.5f, 1};
    rect.extraSize = {0, 0};  // as wide as the view; the height follows the rows
    scroll.content = Ref(rect);
    auto& list = content.AddComponent<ui::VerticalLayout>();
    list.spacing = spacing;
    list.padding = padding;
    // The list sizes its rows from the heights they state, so a row's template needs a preferred
    // height. Forced expansion is off, or spare height would be shared out among the rows.
    list.childControlWidth = list.childControlHeight = true;
    list.childForceExpandHeight = false;
    content.AddComponent<ui::FitToContent>().verticalFit = ui::FitToContent::Fit::PreferredSize;
    return rect;
}

void AddHeader(const Kit& kit, Node& screen, HomeScreenManager& home) {
    Node& header = Kit::Band(screen, "Header", 0, Look::kHeaderHeight);
    kit.Fill(header, kit.Themes().Gradient);
    PictureParts logo = kit.Picture(header, "HomeCenterLogo", kLogoSize, "V");
    home.homeCenterLogo = Ref(*logo.loader);

    Node& receipt = header.AddChild("TicketReceiptButton");
    ui::Rect& rect = ui::RectOf(receipt);
    rect.SetAnchor({1, 0.5f});
    rect.pivot = {1, 0.5f};
    rect.anchorOffset = {-Look::kMargin, 0};
    rect.extraSize = {Look::kButtonHeight, Look::kButtonHeight};
    // An invisible face takes the touch over the whole button.
    receipt.AddComponent<ui::Image>().color = ui::Color::Clear();
    kit.Icon(Kit::Stretched(receipt, "Icon"), "confirmation_number", Look::kIcon);
    // This button, the scrim and the statement's close button call the same toggle, so the
    // statement's open state is the manager's to keep and not theirs.
    receipt.AddComponent<ui::Button>().onClick.AddSceneListener([self = Ref(home)] {
        if (self) self->ToggleEnergyReceipt();
    });
}

void AddFeed(const Kit& kit, Node& screen, HomeScreenManager& home) {
    // The feed begins below both the header and the league strip. AddHomeScreen places the strip
    // with the same two constants, so a change to either height moves both and they stay edge to
    // edge.
    Node& area = Between(screen, "EventScroll", Look::kHeaderHeight + kHomeLeagueStripHeight, 0);
    ui::Rect& content = ScrollList(
        area, Look::kCardGap, ui::Padding{Look::kMargin, Look::kMargin, Look::kGap, Look::kMargin});
    home.eventListContent = Ref(content);
    home.eventScrollRectTrans = Ref(ui::RectOf(area));

    // The pull-to-reload indicator, first in the list while it shows.
    Node& pull = content.GetNode().AddChild("PullReload");
    // The height is stated in the layout element as well as in the rect because the list goes by
    // the element. The reloader gets both, and a change to one alone would leave the row's place
    // in the list and its own size apart.
    auto& pullElement = pull.AddComponent<ui::LayoutElement>();
    pullElement.preferredHeight = kPullHeight;
    ui::RectOf(pull).extraSize = {0, kPullHeight};
    Node& ringNode = Kit::Centred(pull, "Ring", kPullRing, kPullRing);
    // A radius of 36, half of the 72 side, rounds the square into a circle.
    ui::Image& ring = kit.Fill(ringNode, Ink::Accent, kPullRing / 2);
    ring.borderWidth = 8;
    auto& reloader = area.AddComponent<ScrollListPullReloader>();
    // ScrollList has just put the scroll view on this area; without that earlier call there would
    // be nothing here to dereference.
    reloader.scrollToReload = Ref(*area.GetComponent<ui::ScrollView>());
    reloader.PullReloadRect = Ref(ui::RectOf(pull));
    reloader.PullReloadLayoutElement = Ref(pullElement);
    reloader.loadRingImage = Ref(ring);
    // The reloader's callback is passed on into DownloadEvents, which decides when it is called.
    reloader.OnReloadPull.Add([self = Ref(home)](std::function<void()> done) {
        if (self) self->DownloadEvents(std::move(done));
    });

    // The text, the loading ring and the fade hang from the area, not from the content. They
    // neither scroll with the cards nor take a place in the list, and being added later they lie
    // over it.
    Node& empty = Kit::Centred(area, "NoEntriesText", 840, 200);
    kit.Write(empty, TextRole::Body, "There is nothing to play right now.", Ink::Secondary);
    home.noEntriesText = Ref(empty);
    // The manager and the card templates hold the same node, so hiding it through one hides it for
    // the other.
    home.templates.noEntriesText = Ref(empty);

    Node& ring2 = kit.Spinner(area, "LoadingRing", 96);
    ring2.SetActive(false);
    home.loadingRing = Ref(ring2);

    ui::Image& fade = kit.Scrim(area, "ContentScrollFade");
    // Only the alpha is cleared; the scrim's own colour is kept for when the alpha is raised
    // again.
    fade.color = fade.color.WithAlpha(0);
    fade.GetNode().SetActive(false);
    home.ContentScrollFade = Ref(fade);
}

void AddStatement(const Kit& kit, Node& screen, HomeScreenManager& home) {
    Node& canvas = Kit::Stretched(screen, "TicketReceiptCanvas");
    // The scrim is added before the panel and so lies behind it: a tap beside the panel closes the
    // statement.
    kit.Scrim(canvas, "Scrim")
        .GetNode()
        .AddComponent<ui::Button>()
        .onClick.AddSceneListener([self = Ref(home)] {
            if (self) self->ToggleEnergyReceipt();
        });
    Node& panel = kit.PopupPanel(canvas, "Panel", kStatementWidth, kStatementHeight);
    Node& close = panel.AddChild("CloseButton");
    ui::Rect& closeRect = ui::RectOf(close);
    closeRect.SetAnchor({1, 1});
    closeRect.pivot = {1, 1};
    closeRect.anchorOffset = {-Look::kGapSmall, -Look::kGapSmall};
    closeRect.extraSize = {Look::kButtonHeight, Look::kButtonHeight};
    close.AddComponent<ui::Image>().color = ui::Color::Clear();
    kit.Icon(Kit::Stretched(close, "Icon"), "close", Look::kIcon, Ink::Secondary);
    close.AddComponent<ui::Button>().onClick.AddSceneListener([self = Ref(home)] {
        if (self) self->ToggleEnergyReceipt();
    });
    Node& body = Kit::Inset(panel, "Body", Look::kPopupPadding);
    home.ticketExtractText = Ref(kit.Write(Kit::Band(body, "Title", 0, kStatementTitle),
                                           TextRole::Headline, "", Ink::Primary));
    // The list takes what the title's 120 and the footer's 200 leave of the body. The two bands
    // are built with the same constants, so the three never overlap while the body is taller than
    // 320.
    Node& list = Between(body, "List", kStatementTitle, kStatementFooter);
    ui::Rect& rows = ScrollList(list, 0, ui::Padding{});
    home.ticketReceiptScrollContent = Ref(rows);
    home.energyScrollRect = Ref(*list.GetComponent<ui::ScrollView>());

    // Of the footer's 200 the upper 64 hold the accumulated text and the lower 96 the current
    // balance, with 40 free between them. The balance's label and its number share one band and
    // are kept apart by alignment alone.
    Node& footer = Kit::BottomBand(body, "Footer", 0, kStatementFooter);
    home.acumulatedText = Ref(kit.Write(Kit::Band(footer, "Acumulated", 0, 64), TextRole::Caption,
                                        "", Ink::Secondary, ui::Align::Left));
    home.currentBalanceText = Ref(kit.Write(Kit::BottomBand(footer, "CurrentLabel", 0, 96),
                                            TextRole::Body, "", Ink::Primary, ui::Align::Left));
    home.currentBalanceTickets = Ref(kit.Write(Kit::BottomBand(footer, "Current", 0, 96),
                                               TextRole::Title, "", Ink::Accent, ui::Align::Right));
    // The statement starts closed. It is switched off after its parts are built and stored, and
    // the Refs serve to fill it while it is hidden.
    canvas.SetActive(false);
    home.ticketReceiptCanvas = Ref(canvas);
}

}  // namespace

void AddHomeScreen(Node& screens) {
    Kit kit = Kit::Of(screens);
    Node& canvas = Kit::Canvas(screens, "HomeCanvas", kHomeSortOrder);
    Node& background = Kit::Stretched(canvas, "Background");
    kit.Fill(background, kit.Themes().Background);
    auto& backgroundGroup = background.AddComponent<ui::Group>();
    // The background has a group of its own, apart from the screen's, so the two can be faded
    // separately. It starts unseen.
    backgroundGroup.alpha = 0;

    Node& screen = canvas.AddChild("Home");
    ui::Group& group = kit.Screen(screen);
    auto& home = screen.AddComponent<HomeScreenManager>();
    home.homeCanvasGroup = Ref(group);
    home.Background = Ref(backgroundGroup);
    home.bootScene = kBoot;

    // Runs before the assignments below, so where both set the same template the one below stands.
    SetPlainCardTemplates(home.templates);
    // The winner, score and option modules' templates join as those modules do.
    home.templates.newEventEntryPrefab =
        NewEventEntryTemplate({.simpleWinner = SimpleWinnerModuleTemplate(),
                               .integerWinner = IntegerWinnerModuleTemplate(),
                               .options = OptionsModuleTemplate(),
                               .odds = OddSectionTemplate(),
                               .podium = PodiumModuleTemplate(),
                               .leagueTop10 = LeagueTop10SectionTemplate()});
    home.templates.newQuestionEntryPrefab = NewQuestionEntryTemplate();
    home.templates.campaignEntryPrefab = CampaignCardTemplate();
    home.templates.newShakeEntryPrefab = ShakeEntryTemplate();
    home.templates.newHighlightEntryPrefab = HighlightsBannerTemplate();
    home.ticketReceiptItem = EnergyReceiptRowTemplate();
    FillHomeNeighbours(home.neighbours);
    AddFeed(kit, screen, home);
    AddPastResults(screen, home,
                   {.simpleResult = SimpleResultTemplate(),
                    .integerResult = IntegerResultTemplate(),
                    .podiumResult = PodiumResultTemplate(),
                    .leagueResultSection = LeagueResultSectionTemplate()});
    AddHomeLeagueStrip(Kit::Band(screen, "LeagueBar", Look::kHeaderHeight, kHomeLeagueStripHeight));
    // Reads the Ref that AddFeed stored, so it must stay after that call. The templates take the
    // content's node where the manager takes its rect.
    home.templates.eventListContent = Ref(home.eventListContent->GetNode());
    home.templates.homeCanvasGroup = Ref(group);
    AddHeader(kit, screen, home);
    // Added after the feed, the strip and the header, so the open statement and its scrim cover
    // them.
    AddStatement(kit, screen, home);
    AddGameDayBlock(screen);
}

}  // namespace Vornak::Scenes
