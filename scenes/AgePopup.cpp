/*
 * Builds the age popup's nodes and connects them to an AgePopupHandler. The handler receives
 * references to the group, the content, the option parts and the submit button, and the taps call
 * back into it: an option calls SetAge with its index, the submit button calls SendAgeInfo. Only
 * the starting state is set here, which is hidden and with no age chosen.
 */
#include "scenes/AgePopup.h"

#include <string>

#include "accounts/AgePopupHandler.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"
#include "scenes/kit/Kit.h"
#include "shell/ui/TranslationLoader.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

// Over the screens and the result popups (80), under the status overlay (90).
constexpr int kAgeSortOrder = 85;
constexpr float kPanelHeight = 860;
constexpr float kOptionWidth = 760;
// Used for the pill's first colour and for the handler's unchecked colour, so a fresh pill and an
// unchecked one look the same.
constexpr float kUnchosenAlpha = 0.12f;
constexpr float kChosenAlpha = 0.28f;

// Returns the text it was given, so the call can wrap kit.Write directly.
ui::Text& Term(ui::Text& text, const char* key) {
    text.GetNode().AddComponent<TranslationLoader>().translationKey = key;
    return text;
}

// A pill with its caption and a check mark on the right, hidden until chosen.
void AddOption(const Kit& kit, Node& panel, AgePopupHandler& popup, int index, const char* name,
               const char* key, const char* text, float y) {
    Node& node = Kit::Centred(panel, name, kOptionWidth, Look::kButtonHeight + 16, y);
    ui::Image& face = kit.Fill(node, Ink::Primary, Look::kButtonRadius);
    face.color = ui::Color::White().WithAlpha(kUnchosenAlpha);
    Node& captionNode = Kit::Inset(node, "Caption", 0);
    ui::RectOf(captionNode).extraSize = {-2 * Look::kMargin, 0};
    Term(kit.Write(captionNode, TextRole::Title, text, Ink::Primary, ui::Align::Left), key);

    Node& markNode = node.AddChild("Check");
    ui::Rect& mark = ui::RectOf(markNode);
    mark.SetAnchor({1, 0.5f});
    mark.pivot = {0.5f, 0.5f};
    // The pivot is the mark's centre, so half the icon is added to the margin to leave exactly
    // kMargin between the mark and the pill's right edge.
    mark.anchorOffset = {-Look::kMargin - Look::kIcon / 2, 0};
    mark.extraSize = {Look::kIcon, Look::kIcon};
    // Hidden by a zero scale in x and y while the node stays active; with the centred pivot it
    // grows from its middle.
    mark.localScale = {0, 0, 1};
    kit.Icon(markNode, "check_circle", Look::kIcon, Ink::Accent);

    auto& button = node.AddComponent<ui::Button>();
    // Carries the same index that the listener below passes to SetAge, so the two must stay equal.
    popup.AgeSelections.push_back({index, Ref(mark), Ref<ui::Graphic>(face)});
    // Holds a Ref and tests it, because a tap may arrive after the popup is gone.
    button.onClick.AddSceneListener([p = Ref(popup), index] {
        if (p) p->SetAge(index);
    });
}

}  // namespace

void AddAgePopup(engine::Scene& scene) {
    Kit kit = Kit::Of(scene);
    Node& canvas = Kit::Canvas(scene, "AgePopupCanvas", kAgeSortOrder);
    Node& root = Kit::Stretched(canvas, "AgePopup");
    auto& group = root.AddComponent<ui::Group>();
    // The canvas sorts above the screens, so the closed popup must neither show nor take touches
    // meant for them.
    group.alpha = 0;
    group.SetTakesInput(false);
    auto& popup = root.AddComponent<AgePopupHandler>();
    popup._ageCanvas = Ref(group);

    Node& content = Kit::Stretched(root, "Content");
    content.SetActive(false);
    popup.ContentArea = Ref(content);
    kit.Scrim(content, "Fade");
    Node& panel = kit.PopupPanel(content, "Panel", Look::kPopupMaxWidth, kPanelHeight);

    Node& title = Kit::Band(panel, "Title", Look::kPopupPadding, 96, Look::kPopupPadding);
    Term(kit.Write(title, TextRole::Headline, "How old are you?"), "(AgePopup)Title");
    Node& body = Kit::Band(panel, "Body", Look::kPopupPadding + 120, 150, Look::kPopupPadding);
    Term(kit.Write(body, TextRole::Body,
                   "Tell us your age range so we can show you the right content.", Ink::Secondary,
                   ui::Align::Top),
         "(AgePopup)Body");

    // The option centres are 160 apart, at 24 and -136. Each pill is kButtonHeight + 16 tall, so
    // they stay clear of each other while kButtonHeight is below 144.
    AddOption(kit, panel, popup, 1, "From13To17", "(AgePopup)From13To17", "13 to 17 years old", 24);
    AddOption(kit, panel, popup, 2, "MoreOr18", "(AgePopup)MoreOr18", "18 years or older", -136);
    // Whatever the field names suggest, both colours are white and differ only in alpha, 0.28 for
    // checked and 0.12 for unchecked.
    popup.grayInternalCheckedColor = ui::Color::White().WithAlpha(kChosenAlpha);
    popup.darkBlueInternalUnchekedColor = ui::Color::White().WithAlpha(kUnchosenAlpha);

    auto submit = kit.PrimaryButton(panel, "Submit", "Continue", 560);
    ui::RectOf(*submit.node).SetAnchor({0.5f, 0});
    ui::RectOf(*submit.node).anchorOffset = {0, Look::kPopupPadding + Look::kButtonHeight / 2};
    Term(*submit.caption, "(AgePopup)Submit");
    // No age is chosen yet, so there is nothing to send.
    submit.button->interactable = false;
    // Dim until a choice lights it (the popup turns it white).
    submit.caption->color = ui::Color::White().WithAlpha(Look::kDisabledAlpha);
    popup.SubmitAgeButton = Ref(*submit.button);
    popup.SubmitAgeButtonText = Ref<ui::Graphic>(*submit.caption);
    submit.button->onClick.AddSceneListener([p = Ref(popup)] {
        if (p) p->SendAgeInfo();
    });
}

}  // namespace Vornak::Scenes
