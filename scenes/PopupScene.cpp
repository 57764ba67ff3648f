/*
 * Builds the popup and status layers of a scene in code: node trees first, then components that
 * are handed Refs to the parts they work on. BuildPopups is the way in; it makes a node for the
 * event filters and the error table, then the status canvas, then the popup canvas, which sorts
 * above it. The two popups start as active nodes with a clear group that takes no input, while the
 * status panels start clear and switched off. Nothing is shown from here: texts, pictures and
 * visibility are left to the components that hold the Refs.
 */
#include "scenes/PopupScene.h"

#include <memory>
#include <string>

#include "backend/support/BuildSettings.h"
#include "engine/Node.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/kit/Kit.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/ErrorHandlingManager.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/PopupEventManager.h"
#include "shell/services/SinglePopupBlockManager.h"
#include "shell/ui/RandomLoadings.h"

namespace Vornak::Scenes {

namespace {

using namespace engine::ui;
using engine::Node;
using engine::Ref;
namespace Errors = ErrorHandler::Managers;

// The popups draw over every screen; the status overlay just under them, so a
// popup shown while a status is up can still be read and answered.
constexpr int kStatusSortOrder = 90;
constexpr int kPopupSortOrder = 100;

constexpr float kPopupWidth = 920, kPopupHeight = 680;
constexpr float kPopupButtonWidth = 400;

// The dialog is laid out once with empty texts and both buttons in place. GeneralPopupSingleton
// gets a Ref to each part it needs, so a node renamed or moved here keeps working there as long as
// the Ref is still set.
void BuildGeneralPopup(const Kit& kit, Node& canvas) {
    Node& root = Kit::Stretched(canvas, "GeneralPopup");
    Group& group = root.AddComponent<Group>();
    group.alpha = 0;
    group.SetTakesInput(false);

    Image& scrim = kit.Scrim(root, "Fade");
    // The scrim carries a button of its own so that a tap outside the dialog can be told from one
    // on it. No listener is added here; the popup receives the button as fadeButton.
    Button& fadeButton = scrim.GetNode().AddComponent<Button>();

    Node& box = kit.PopupPanel(root, "Popup", kPopupWidth, kPopupHeight);
    constexpr float pad = Look::kPopupPadding, headerHeight = 112;
    Text& header =
        kit.Write(Kit::Band(box, "Header", pad, headerHeight, pad), TextRole::Headline, "");
    // The body takes what the other bands leave. Its height gives up two paddings and a button:
    // one padding lies under the buttons, the other separates them from the text. A taller header
    // or button therefore shortens the body instead of overlapping it.
    constexpr float bodyTop = pad + headerHeight + Look::kGapSmall;
    Text& body = kit.Write(Kit::Band(box, "Body", bodyTop,
                                     kPopupHeight - bodyTop - 2 * pad - Look::kButtonHeight, pad),
                           TextRole::Body, "", Ink::Primary, Align::Top);

    // The popup centres the yes button when it stands alone.
    Node& row = Kit::BottomBand(box, "Buttons", pad, Look::kButtonHeight, pad);
    // Half the distance between the two button centres, so exactly one gap stays between their
    // edges. With a gap of 40, half is 220, and the inner edges stand at -20 and 20.
    constexpr float half = (kPopupButtonWidth + Look::kGap) / 2;
    ButtonParts no = kit.SecondaryButton(row, "NoButton", "", kPopupButtonWidth);
    RectOf(*no.node).anchorOffset = {-half, 0};
    ButtonParts yes = kit.PrimaryButton(row, "YesButton", "OK", kPopupButtonWidth);
    RectOf(*yes.node).anchorOffset = {half, 0};

    auto& popup = root.AddComponent<GeneralPopupSingleton>();
    popup.popupTransform = Ref(RectOf(box));
    popup.headerText = Ref(header);
    popup.bodyText = Ref(body);
    popup.yesButtonText = Ref(*yes.caption);
    popup.noButtonText = Ref(*no.caption);
    popup.yesButton = Ref(*yes.button);
    popup.noButton = Ref(*no.button);
    popup.fadeButton = Ref(fadeButton);
    popup.noButtonObj = Ref(*no.node);
    popup.generalPopupGroup = Ref(group);
    // The texts take the theme's font colour; white leaves it as it is.
    popup.grayNormalColor = Color::White();
    popup.redErrorColor = Look::kError;
    popup.storePageUrl = BuildSettings::Get().StorePageUrl;
    // The view's own binding: answer, then close (refused by the blocking forms).
    yes.button->onClick.AddSceneListener([p = Ref(popup)] {
        // The listener holds a Ref and tests it, so a click that finds the popup gone does
        // nothing.
        if (!p) return;
        p->OnYesClick();
        p->CloseGeneralPopup();
    });
}

// Three blocks stacked around the screen's centre, y upwards: the logo spans 240 to 600, the
// description -250 to 170, and the button is centred at -440. Changing one height means checking
// its neighbours, as no layout component keeps them apart.
void BuildSinglePopupBlock(const Kit& kit, Node& canvas) {
    Node& root = Kit::Stretched(canvas, "SinglePopupBlock");
    Group& group = root.AddComponent<Group>();
    group.alpha = 0;
    group.SetTakesInput(false);
    // Fill comes first and gives the background a theme ink; the assignment then replaces that
    // colour with nearly solid white. The order matters, since Fill would otherwise have the last
    // word.
    kit.Fill(Kit::Stretched(root, "Background"), Ink::OnAccent).color =
        Color::White().WithAlpha(0.96f);

    Node& logo = Kit::Centred(root, "Logo", 360, 360, 420);
    Image& logoImage = logo.AddComponent<Image>();
    logoImage.preserveAspect = true;
    auto& loader = logo.AddComponent<ImageLoader>();
    loader.convertToSprite = true;

    Node& descriptionNode = Kit::Centred(root, "Description", 900, 420, -40);
    Text& description = kit.Write(descriptionNode, TextRole::Headline, "");
    ButtonParts button = kit.PrimaryButton(root, "Button", "", 640);
    RectOf(*button.node).anchorOffset = {0, -440};

    auto& manager = root.AddComponent<SinglePopupBlockManager>();
    manager.PopupMain = Ref(group);
    manager.CenterDescriptionText = Ref(description);
    manager.PopupButton = Ref(*button.button);
    manager.PopupButtonText = Ref(*button.caption);
    manager.CenterLogo = Ref(loader);
    manager.defaultLogo = kit.MarkPicture(256);
}

// The loading panel's views, one per sport in the order the sport keys pick
// them: football, basketball, MMA.
void BuildSportViews(const Kit& kit, Node& parent, float size) {
    struct Sport {
        const char* node;
        const char* picture;
        const char* icon;
    };
    static constexpr Sport kSports[] = {
        {"Football", "sports/football.png", "sports_soccer"},
        {"Basketball", "sports/basketball.png", "sports_basketball"},
        {"Mma", "sports/mma.png", "sports_mma"},
    };
    Node& views = Kit::Stretched(parent, "Sports");
    auto& loadings = views.AddComponent<RandomLoadings>();
    for (const Sport& sport : kSports) {
        Node& view = Kit::Centred(views, sport.node, size, size);
        // The bundled picture is preferred; if it can't be had, an icon at 80 percent of the size
        // stands in, 120 for a view of 150. Either way the view exists, so the positions in the
        // loadings list don't shift.
        if (auto picture = Kit::BuiltInPicture(sport.picture)) {
            Image& image = view.AddComponent<Image>();
            image.sprite = std::move(picture);
            image.preserveAspect = true;
            image.hitTestable = false;
        } else {
            kit.Icon(view, sport.icon, size * 0.8f, Ink::Accent);
        }
        // The views share one centre, so they start switched off to keep them from showing on top
        // of each other.
        view.SetActive(false);
        loadings.loadings.push_back(Ref(view));
    }
}

void BuildStatusOverlay(const Kit& kit, engine::Scene& scene) {
    Node& canvasNode = Kit::Canvas(scene, "StatusCanvas", kStatusSortOrder);

    Node& layer = Kit::Stretched(canvasNode, "AppStatusManager");
    Group& layerGroup = layer.AddComponent<Group>();
    // Clear, but it takes the pointer: while a status shows nothing below gets a tap.
    layer.AddComponent<Image>().color = Color::Clear();

    // Makes the common shell of a status panel: a full-size node with a clear group and an
    // AppStatus holding its type. The caller fills the returned node, which is already inactive by
    // then, so a new status needs one call with its own type plus its contents.
    auto panel = [&](const std::string& name, AppStatusType type) -> Node& {
        Node& node = Kit::Stretched(layer, name);
        Group& group = node.AddComponent<Group>();
        group.alpha = 0;
        auto& status = node.AddComponent<AppStatus>();
        status.Type = type;
        status.Group = Ref(group);
        node.SetActive(false);
        return node;
    };

    Node& loading = panel("Loading", AppStatusType::Loading);
    kit.Scrim(loading, "Dim");
    // Card, spinner and sport view are nested by size: the 280 spinner leaves 40 on each side of
    // the 360 card, and the 150 picture leaves 65 on each side within the spinner.
    Node& card = kit.Card(loading, "Card", 360, 360);
    kit.Spinner(card, "Spinner", 280);
    BuildSportViews(kit, card, 150);

    Node& offline = panel("NoInternet", AppStatusType::NoInternet);
    kit.Scrim(offline, "Dim");
    Node& banner = Kit::Band(offline, "Banner", Look::kMargin, 136, Look::kMargin);
    kit.Fill(banner, Ink::Error, Look::kCardRadius);
    Node& icon = banner.AddChild("Icon");
    Rect& iconRect = RectOf(icon);
    // Anchor and pivot both sit at the middle of the left edge, so the icon keeps its padding from
    // that edge whatever width the banner gets.
    iconRect.SetAnchor({0, 0.5f});
    iconRect.pivot = {0, 0.5f};
    iconRect.anchorOffset = {Look::kPadding, 0};
    iconRect.extraSize = {Look::kIcon, Look::kIcon};
    kit.Icon(icon, "wifi_off", Look::kIcon, Ink::OnAccent);
    kit.Write(Kit::Stretched(banner, "Text"), TextRole::Headline, "OFFLINE", Ink::OnAccent);

    auto& manager = layer.AddComponent<AppStatusManager>();
    manager.Group = Ref(layerGroup);
}

void BuildManagers(engine::Scene& scene) {
    Node& node = scene.Add("PopupManagers");
    auto& events = node.AddComponent<PopupEventManager>();
    // The guide keeps out of every full-screen activity.
    events.ScriptableObjectFilters = {
        {PopupEventManager::kConciergeFilter,
         {PopupEvents::TimeShakeEvent, PopupEvents::VoteShakeEvent, PopupEvents::ShakeEvent,
          PopupEvents::EnvelopeEvent, PopupEvents::QuizEvent, PopupEvents::MainMenu,
          PopupEvents::PredictionMenu}},
    };

    auto& errors = node.AddComponent<Errors::ErrorHandlingManager>();
    // In each row the body's name comes before the header's, so take care when adding one. Two
    // rows are keyed by a whole phrase instead of a short name; that phrase is the key, so
    // rewording it changes which error the row stands for.
    errors.ErrorMessages = {
        {"ServerConnectionError", Errors::ALL, "ErrorBody", "ErrorHeader", {}},
        {"EmailResent", Errors::USER, "EmailResentSuccessBody", "EmailResentSuccessHeader", {}},
        {"PasswordResetSent", Errors::USER, "PasswordResetSentBody", "PasswordResetSentHeader", {}},
        {"PasswordResetSuccess",
         Errors::USER,
         "PasswordResetSuccessBody",
         "PasswordResetSuccessHeader",
         {}},
        {"VerifyYourEmail", Errors::USER, "VerifyYourEmailBody", "VerifyYourEmailHeader", {}},
        {"Wrong email or password",
         Errors::USER,
         "WrongCredentialsBody",
         "WrongCredentialsHeader",
         {}},
        {"Email already registered", Errors::USER, "EmailTakenBody", "EmailTakenHeader", {}},
    };
}

}  // namespace

void BuildPopups(engine::Scene& scene) {
    Kit kit = Kit::Of(scene);
    BuildManagers(scene);
    BuildStatusOverlay(kit, scene);
    Node& canvasNode = Kit::Canvas(scene, "PopupCanvas", kPopupSortOrder);
    // The blocking popup is added before the general one, which makes the general popup the later
    // sibling and so the upper of the two.
    BuildSinglePopupBlock(kit, canvasNode);
    BuildGeneralPopup(kit, canvasNode);
}

}  // namespace Vornak::Scenes
