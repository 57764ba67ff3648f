/*
 * Builds the language and name setup screens on one canvas and calls the builders of the flow,
 * sign-in and password screens. DropdownField, TextField and FieldLabel make the shared controls.
 * Each screen's builder hands its parts to a router, renderer or route component and then connects
 * the listeners that call back into it. The order in which nodes are added matters, because a
 * later sibling covers an earlier one.
 */
#include "scenes/AuthScreens.h"

#include "accounts/LanguageScreenRouter.h"
#include "accounts/SetupNameRoute.h"
#include "backend/support/CoroutineManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "scenes/AuthFlowScreens.h"
#include "scenes/PasswordScreens.h"
#include "scenes/SignInScreens.h"
#include "scenes/kit/Kit.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;

namespace {

constexpr float kFieldWidth = 840;
// Serves as the space between the pill and its open list, and as the list's padding above the
// first row and below the last.
constexpr float kListGap = 16;

// A pill that opens a list of rows under itself, with a picture before each
// row's text when `pictures`. Add it after what the open list should cover.
ui::Dropdown& DropdownField(const Kit& kit, Node& parent, const std::string& name, float y,
                            bool pictures) {
    Node& node = Kit::Centred(parent, name, kFieldWidth, Look::kButtonHeight, y);
    kit.Fill(node, Ink::Primary, Look::kButtonRadius).color = ui::Color::White().WithAlpha(0.12f);
    Node& captionNode = Kit::Inset(node, "Caption", 0);
    ui::RectOf(captionNode).extraSize = {-2 * Look::kMargin, 0};
    auto& caption = kit.Write(captionNode, TextRole::Body, "", Ink::Primary, ui::Align::Left);
    Node& arrowNode = node.AddChild("Arrow");
    ui::Rect& arrow = ui::RectOf(arrowNode);
    arrow.SetAnchor({1, 0.5f});
    // The pivot is on the arrow's right edge, so that edge sits exactly kPadding inside the pill,
    // whatever the icon's size.
    arrow.pivot = {1, 0.5f};
    arrow.anchorOffset = {-Look::kPadding, 0};
    arrow.extraSize = {Look::kIcon, Look::kIcon};
    kit.Icon(arrowNode, "chevron_right", Look::kIcon, Ink::Secondary);

    Node& list = node.AddChild("List");
    ui::Rect& listRect = ui::RectOf(list);
    // Anchored along the pill's bottom edge with the pivot at its own top, so the list takes the
    // pill's width and grows downwards as rows are added.
    listRect.SetAnchors({0, 0}, {1, 0});
    listRect.pivot = {0.5f, 1};
    listRect.anchorOffset = {0, -kListGap};
    listRect.extraSize = {0, 0};  // the height follows the rows
    kit.Fill(list, kit.Themes().Secondary, Look::kCardRadius);
    auto& rows = list.AddComponent<ui::VerticalLayout>();
    rows.padding = ui::Padding{0, 0, kListGap, kListGap};
    rows.childControlWidth = true;
    rows.childControlHeight = true;
    // Rows keep their preferred height instead of sharing out spare room. The fit below then sizes
    // the list to its rows plus the two paddings, 2 * 16 = 32.
    rows.childForceExpandHeight = false;
    list.AddComponent<ui::FitToContent>().verticalFit = ui::FitToContent::Fit::PreferredSize;

    auto& dropdown = node.AddComponent<ui::Dropdown>();
    dropdown.captionText = engine::Ref(caption);
    // One node is both the list and the parent of its rows, so the rows are laid out directly on
    // the list's background.
    dropdown.list = engine::Ref(list);
    dropdown.listContent = engine::Ref(list);
    // The builder runs after this function has returned, when the kit reference may no longer be
    // valid, so it captures a copy.
    Kit rowKit = kit;
    dropdown.itemBuilder = [rowKit, pictures](Node& content) -> Node& {
        Node& row = content.AddChild("Row");
        // The list's layout controls the height and takes it from here; the face and the stretched
        // label do not set one.
        row.AddComponent<ui::LayoutElement>().preferredHeight = Look::kButtonHeight;
        auto& face = row.AddComponent<ui::Image>();
        face.color = ui::Color::Clear();  // hit area only
        auto& item = row.AddComponent<ui::DropdownItem>();
        row.AddComponent<ui::Button>();
        // Where the label starts, measured from the row's left edge. A picture pushes it on by the
        // icon's width and a gap.
        float textLeft = Look::kMargin;
        if (pictures) {
            Node& pictureNode = row.AddChild("Picture");
            ui::Rect& picture = ui::RectOf(pictureNode);
            picture.SetAnchor({0, 0.5f});
            picture.pivot = {0, 0.5f};
            picture.anchorOffset = {Look::kMargin, 0};
            picture.extraSize = {Look::kIcon, Look::kIcon};
            auto& image = pictureNode.AddComponent<ui::Image>();
            image.preserveAspect = true;
            // Touches on the picture should reach the row's button.
            image.hitTestable = false;
            item.image = engine::Ref(image);
            textLeft += Look::kIcon + Look::kGap;
        }
        Node& label = Kit::Stretched(row, "Label");
        // The label is stretched, so unequal side gaps need a narrower width and a shifted centre.
        // With a margin of 40 and textLeft at 100, the width shrinks by 140 and the centre moves
        // right by 30, leaving 100 on the left and 40 on the right. Without pictures the shift is
        // 0.
        ui::RectOf(label).anchorOffset = {(textLeft - Look::kMargin) / 2, 0};
        ui::RectOf(label).extraSize = {-(textLeft + Look::kMargin), 0};
        item.text =
            engine::Ref(rowKit.Write(label, TextRole::Body, "", Ink::Primary, ui::Align::Left));
        return row;
    };
    return dropdown;
}

ui::InputField& TextField(const Kit& kit, Node& parent, const std::string& name, float y) {
    Node& node = Kit::Centred(parent, name, kFieldWidth, Look::kButtonHeight, y);
    kit.Fill(node, Ink::Primary, Look::kButtonRadius).color = ui::Color::White().WithAlpha(0.12f);
    auto& field = node.AddComponent<ui::InputField>();
    Node& textNode = Kit::Inset(node, "Text", 0);
    ui::RectOf(textNode).extraSize = {-2 * Look::kMargin, 0};
    // Typed text and placeholder share the same inset, so the hint stands where the typing begins.
    // Both start empty; a caller that wants a hint sets it through the returned field.
    field.textComponent =
        engine::Ref(kit.Write(textNode, TextRole::Body, "", Ink::Primary, ui::Align::Left));
    Node& hintNode = Kit::Inset(node, "Placeholder", 0);
    ui::RectOf(hintNode).extraSize = {-2 * Look::kMargin, 0};
    field.placeholder =
        engine::Ref(kit.Write(hintNode, TextRole::Body, "", Ink::Disabled, ui::Align::Left));
    field.contentType = ui::ContentType::Standard;
    // Applies to every field made here, also through AuthTextField, unless the caller changes it
    // on the returned field.
    field.characterLimit = 30;
    return field;
}

// A caption over a field, in the label style.
ui::Text& FieldLabel(const Kit& kit, Node& parent, const std::string& name, float y) {
    Node& node = Kit::Centred(parent, name, kFieldWidth, 48, y);
    return kit.Write(node, TextRole::Label, "", Ink::Secondary, ui::Align::Left);
}

// The router goes under the screens node and the visible screen under the canvas, so the router is
// not part of what it shows and hides.
void AddLanguageScreen(const Kit& kit, Node& screens, Node& canvas) {
    auto& router = screens.AddChild("LanguageScreenRouter").AddComponent<LanguageScreenRouter>();
    Node& screen = canvas.AddChild("Language");
    router.LanguageScreen = &kit.Screen(screen);
    auto& renderer = screen.AddComponent<LanguageRenderer>();
    router.LanguageRenderer = &renderer;

    ui::RectOf(kit.Mark(screen, "Mark", 220)).anchorOffset = {0, 480};
    Node& selection = Kit::Centred(screen, "LanguageSelection", kFieldWidth, 600, 0);
    renderer.LanguageSelection = &selection.AddComponent<ui::Group>();
    renderer.LanguageText = &kit.Write(
        Kit::Centred(selection, "LanguageText", kFieldWidth, 80, 200), TextRole::Title, "Language");

    auto submit = kit.PrimaryButton(screen, "SubmitButton", "Proceed", kFieldWidth);
    ui::RectOf(*submit.node).anchorOffset = {0, -320};
    auto& submitGroup = submit.node->AddComponent<ui::Group>();
    // Hidden in three ways: transparent, not interactable and inactive. Code that reveals the
    // button has to undo all three.
    submitGroup.alpha = 0;
    submit.button->interactable = false;
    submit.node->SetActive(false);
    renderer.SubmitButton = submit.button;
    renderer.LanguageContinueText = submit.caption;
    // The choice is submitted before the button is hidden. A renderer that is already gone makes
    // the tap do nothing.
    submit.button->onClick.AddSceneListener([r = engine::Ref(renderer)] {
        if (!r) return;
        r->SubmitLanguage();
        r->HideSubmitButton();
    });

    // Last, so its open list covers the button.
    renderer.LanguageDropdown = &DropdownField(kit, selection, "LanguageDropdown", 40, false);
}

void AddSetupNameScreen(const Kit& kit, Node& screens, Node& canvas) {
    Node& routeNode = screens.AddChild("SetupNameRoute");
    auto& route = routeNode.AddComponent<SetupNameRoute>();
    routeNode.AddComponent<CoroutineManager>();
    Node& screen = canvas.AddChild("SetupName");
    route.setupNameCanvasGroup = &kit.Screen(screen);
    route.placeholderTeamPicture = kit.MarkPicture(256);

    ui::RectOf(kit.Mark(screen, "Mark", 160)).anchorOffset = {0, 640};
    // The labels and button captions of this screen are created empty, and the route gets a
    // pointer to each so that it can fill them in.
    route.nameText = &FieldLabel(kit, screen, "NameText", 460);
    auto& name = TextField(kit, screen, "NameField", 380);
    route.nameField = &name;
    route.favouriteTeamText = &FieldLabel(kit, screen, "FavouriteTeamText", 240);

    Node& pictureNode = Kit::Centred(screen, "FavouriteTeamPicture", 240, 240, -60);
    auto& picture = pictureNode.AddComponent<ui::Image>();
    picture.preserveAspect = true;
    picture.hitTestable = false;
    // The picture starts with the same sprite the route keeps as its placeholder, so the screen
    // has an image before a team is picked.
    picture.sprite = route.placeholderTeamPicture;
    route.imageToBeReplacedByFavComp = &picture;

    auto save = kit.PrimaryButton(screen, "SaveButton", "", kFieldWidth);
    ui::RectOf(*save.node).anchorOffset = {0, -300};
    route.saveText = save.caption;
    // The route gets both looks of the save button; the disabled one is the same white at a lower
    // alpha.
    route.activeButtonColor = ui::Color::White();
    route.disabledButtonColor = ui::Color::White().WithAlpha(Look::kDisabledAlpha);

    auto guest = kit.SecondaryButton(screen, "GuestButton", "", kFieldWidth);
    // The three buttons are evenly spaced, 140 apart, at -300, -440 and -580. Moving one means
    // moving the others.
    ui::RectOf(*guest.node).anchorOffset = {0, -440};
    route.guestText = guest.caption;

    Node& loginNode = Kit::Centred(screen, "LoginButton", kFieldWidth, Look::kButtonHeight, -580);
    loginNode.AddComponent<ui::Image>().color = ui::Color::Clear();  // hit area
    // Drawn as plain text, so the clear image above gives the button its full-width touch area.
    auto& login = loginNode.AddComponent<ui::Button>();
    route.loginText =
        &kit.Write(Kit::Stretched(loginNode, "Text"), TextRole::Label, "", Ink::Accent);

    // Last, so its open list covers the picture and the buttons.
    auto& teams = DropdownField(kit, screen, "FavouriteTeamDropdown", 160, true);
    route.favouriteTeamDropdown = &teams;

    // Each listener copies this Ref and tests it, since an event may come after the route is gone.
    engine::Ref<SetupNameRoute> r(route);
    // The new text is ignored here; the route has the field itself and can read it from there.
    name.onValueChanged.AddSceneListener([r](const std::string&) {
        if (r) r->OnNameChange();
    });
    // The chosen index is dropped in the same way, as the route holds the dropdown.
    teams.onValueChanged.AddSceneListener([r](int) {
        if (r) r->OnFavouriteTeamSelect();
    });
    save.button->onClick.AddSceneListener([r] {
        if (r) r->OnSave();
    });
    guest.button->onClick.AddSceneListener([r] {
        if (r) r->OnGuestEntry();
    });
    // The route is told before the navigation starts, so its flag is set by the time the screen
    // changes. The navigation does not depend on the route: it goes ahead without one, and is
    // skipped only when there is no router.
    login.onClick.AddSceneListener([r] {
        if (r) r->IsGoingToLogin(true);
        if (RouterManager* router = RouterManager::Instance()) {
            auto parameters = std::make_shared<LoginScreenParameters>();
            // Asks the login screen to offer guest entry too, as this screen does.
            parameters->ShowGuestButton = true;
            router->GoTo(Routes::Login, parameters);
        }
    });
}

}  // namespace

// Opens the file-local helper to the other screen builders, so their fields share one look and one
// character limit.
ui::InputField& AuthTextField(const Kit& kit, Node& parent, const std::string& name, float y) {
    return TextField(kit, parent, name, y);
}

ui::Text& AuthFieldLabel(const Kit& kit, Node& parent, const std::string& name, float y) {
    return FieldLabel(kit, parent, name, y);
}

// The flow comes first because AuthWindows returns null until it has run, and windows added later
// belong under that node.
void AddAuthScreens(Node& screens) {
    AddAuthFlow(screens);
    Kit kit = Kit::Of(screens);
    // Has the same sort order, 10, as the flow's canvas, so the number alone puts neither above
    // the other.
    Node& canvas = Kit::Canvas(screens, "AuthCanvas", 10);
    AddLanguageScreen(kit, screens, canvas);
    AddSetupNameScreen(kit, screens, canvas);
    AddSignInScreens(screens, canvas);
    AddPasswordScreens(screens);
}

}  // namespace Vornak::Scenes
