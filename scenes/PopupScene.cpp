#include "scenes/PopupScene.h"

#include <cstdint>
#include <memory>
#include <string>

#include "backend/support/BuildSettings.h"
#include "engine/Node.h"
#include "engine/media/Image.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/ErrorHandlingManager.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/PopupEventManager.h"
#include "shell/services/SinglePopupBlockManager.h"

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

constexpr Color kDim{0.04f, 0.05f, 0.10f, 0.65f};
constexpr Color kDialog{1, 1, 1, 1};
constexpr Color kInk{0.20f, 0.21f, 0.26f, 1};
constexpr Color kErrorInk{0.78f, 0.10f, 0.12f, 1};
constexpr Color kPrimary{0.12f, 0.16f, 0.34f, 1};
constexpr Color kSecondary{0.88f, 0.89f, 0.92f, 1};
constexpr Color kAccent{0.914f, 0.588f, 0.196f, 1};
constexpr Color kBlockBackground{0.07f, 0.09f, 0.18f, 0.96f};

Node& Stretched(Node& parent, const std::string& name) {
    Node& node = parent.AddChild(name);
    RectOf(node).Stretch();
    return node;
}

// Centred on the parent's centre, moved up by `y`.
Node& Centred(Node& parent, const std::string& name, float width, float height, float y = 0) {
    Node& node = parent.AddChild(name);
    Rect& r = RectOf(node);
    r.SetAnchor({0.5f, 0.5f});
    r.anchorOffset = {0, y};
    r.extraSize = {width, height};
    return node;
}

// A band across the parent, `top` below its upper edge, inset on both sides.
Node& Band(Node& parent, const std::string& name, float top, float height, float inset) {
    Node& node = parent.AddChild(name);
    Rect& r = RectOf(node);
    r.SetAnchors({0, 1}, {1, 1});
    r.pivot = {0.5f, 1};
    r.anchorOffset = {0, -top};
    r.extraSize = {-2 * inset, height};
    return node;
}

Image& Fill(Node& node, Color color) {
    Image& image = node.AddComponent<Image>();
    image.color = color;
    return image;
}

Text& Label(Node& node, std::string text, float size, Color color, bool bold = false) {
    Text& label = node.AddComponent<Text>();
    label.SetText(std::move(text));
    label.fontSize = size;
    label.color = color;
    label.alignment = Align::Center;
    label.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    label.hitTestable = false;
    return label;
}

struct ButtonParts {
    Node* node;
    Button* button;
    Text* caption;
};

ButtonParts MakeButton(Node& parent, const std::string& name, float width, float height, Color face,
                       Color ink, std::string caption) {
    Node& node = parent.AddChild(name);
    RectOf(node).extraSize = {width, height};
    Fill(node, face);
    Button& button = node.AddComponent<Button>();
    Text& text = Label(Stretched(node, "Text"), std::move(caption), 48, ink, true);
    return {&node, &button, &text};
}

// A disc in the app's accent colour: the one-button popup's logo when no
// picture is given.
std::shared_ptr<engine::Sprite> DefaultLogo() {
    constexpr int kSize = 128;
    engine::Image image(kSize, kSize, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = x - 63.5f, dy = y - 63.5f;
            float d2 = dx * dx + dy * dy;
            if (d2 > 62 * 62) continue;
            std::uint8_t* p = image.Pixel(x, y);
            bool ring = d2 > 50 * 50;
            p[0] = ring ? 255 : 233, p[1] = ring ? 255 : 150, p[2] = ring ? 255 : 50, p[3] = 255;
        }
    return engine::Sprite::Create(engine::Texture::Create(std::move(image)));
}

void BuildGeneralPopup(Node& canvas) {
    Node& root = Stretched(canvas, "GeneralPopup");
    Group& group = root.AddComponent<Group>();
    group.alpha = 0;
    group.SetTakesInput(false);

    Node& fade = Stretched(root, "Fade");
    Fill(fade, kDim);
    Button& fadeButton = fade.AddComponent<Button>();

    Node& box = Centred(root, "Popup", 920, 860);
    Fill(box, kDialog);
    Text& header = Label(Band(box, "Header", 70, 170, 60), "", 64, kInk, true);
    Text& body = Label(Band(box, "Body", 260, 340, 70), "", 46, kInk);

    // The popup centres the yes button when it stands alone.
    Node& row = box.AddChild("Buttons");
    Rect& rowRect = RectOf(row);
    rowRect.SetAnchors({0, 0}, {1, 0});
    rowRect.pivot = {0.5f, 0};
    rowRect.anchorOffset = {0, 70};
    rowRect.extraSize = {-120, 150};
    ButtonParts no = MakeButton(row, "NoButton", 380, 150, kSecondary, kInk, "");
    RectOf(*no.node).anchorOffset = {-210, 0};
    ButtonParts yes = MakeButton(row, "YesButton", 380, 150, kPrimary, Color::White(), "OK");
    RectOf(*yes.node).anchorOffset = {210, 0};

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
    popup.grayNormalColor = kInk;
    popup.redErrorColor = kErrorInk;
    popup.storePageUrl = BuildSettings::Get().StorePageUrl;
    // The view's own binding: answer, then close (refused by the blocking forms).
    yes.button->onClick.AddSceneListener([p = Ref(popup)] {
        if (!p) return;
        p->OnYesClick();
        p->CloseGeneralPopup();
    });
}

void BuildSinglePopupBlock(Node& canvas) {
    Node& root = Stretched(canvas, "SinglePopupBlock");
    Group& group = root.AddComponent<Group>();
    group.alpha = 0;
    group.SetTakesInput(false);
    Fill(Stretched(root, "Background"), kBlockBackground);

    Node& logo = Centred(root, "Logo", 360, 360, 420);
    Image& logoImage = Fill(logo, Color::White());
    logoImage.preserveAspect = true;
    auto& loader = logo.AddComponent<ImageLoader>();
    loader.convertToSprite = true;

    Node& descriptionNode = Centred(root, "Description", 900, 420, -40);
    Text& description = Label(descriptionNode, "", 54, Color::White());
    ButtonParts button = MakeButton(root, "Button", 640, 160, kAccent, kPrimary, "");
    RectOf(*button.node).anchorOffset = {0, -440};

    auto& manager = root.AddComponent<SinglePopupBlockManager>();
    manager.PopupMain = Ref(group);
    manager.CenterDescriptionText = Ref(description);
    manager.PopupButton = Ref(*button.button);
    manager.PopupButtonText = Ref(*button.caption);
    manager.CenterLogo = Ref(loader);
    manager.defaultLogo = DefaultLogo();
}

void BuildStatusOverlay(engine::Scene& scene) {
    Node& canvasNode = scene.Add("StatusCanvas");
    canvasNode.AddComponent<Canvas>().sortOrder = kStatusSortOrder;

    Node& layer = Stretched(canvasNode, "AppStatusManager");
    Group& layerGroup = layer.AddComponent<Group>();
    // Clear, but it takes the pointer: while a status shows nothing below gets a tap.
    Fill(layer, Color::Clear());

    auto panel = [&](const std::string& name, AppStatusType type) -> Node& {
        Node& node = Stretched(layer, name);
        Group& group = node.AddComponent<Group>();
        group.alpha = 0;
        auto& status = node.AddComponent<AppStatus>();
        status.Type = type;
        status.Group = Ref(group);
        node.SetActive(false);
        return node;
    };

    Node& loading = panel("Loading", AppStatusType::Loading);
    Fill(Stretched(loading, "Dim"), kDim.WithAlpha(0.45f));
    Fill(Centred(loading, "Card", 300, 300), kDialog);
    Image& ring = Fill(Centred(loading, "Spinner", 200, 200), kAccent);
    ring.type = Image::Type::Filled;
    ring.SetFill(0.75f);

    Node& offline = panel("NoInternet", AppStatusType::NoInternet);
    Fill(Stretched(offline, "Dim"), kDim.WithAlpha(0.45f));
    Node& banner = Band(offline, "Banner", 0, 180, 0);
    Fill(banner, kErrorInk);
    Label(Stretched(banner, "Text"), "OFFLINE", 60, Color::White(), true);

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
    };
}

}  // namespace

void BuildPopups(engine::Scene& scene) {
    BuildManagers(scene);
    BuildStatusOverlay(scene);
    Node& canvasNode = scene.Add("PopupCanvas");
    canvasNode.AddComponent<Canvas>().sortOrder = kPopupSortOrder;
    BuildSinglePopupBlock(canvasNode);
    BuildGeneralPopup(canvasNode);
}

}  // namespace Vornak::Scenes
