#pragma once
// What the two result views of a result card share: the competitors side by
// side with their names and pictures, the real winner marked (bigger, full
// colour, glowing when open) against a faded loser, the points, the closed
// and open looks and the picture check. SimpleResult (winner or draw) and
// IntegerResult (exact score) say how the winner is read and what the
// player's guess shows. Main thread only.
#include <memory>
#include <string>

#include "backend/entities/Entry.h"
#include "backend/images/ImageLoader.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "shell/ui/UIGradientController.h"

namespace Vornak {

class ResultView : public engine::Component {
public:
    using EventPtr = std::shared_ptr<Entities::Entries::EventEntry>;
    // Who the real result favours.
    static constexpr int kLeftWins = 0, kRightWins = 1, kDraw = 2;
    static constexpr double kCompetitorSeconds = 0.3, kBodySeconds = 0.5;
    static constexpr float kGlowAlpha = 0.5f, kLoserAlpha = 0.4f, kLoserSaturation = 0.3f;

    // ---- set in the template
    engine::Ref<engine::ui::Rect> thisModuleTranform, instructionTabTransform,
        leftContenderImageTransform, rightContenderImageTransform;
    engine::Ref<UIGradientController> leftImageGradientController, rightImageGradientController;
    engine::Ref<engine::ui::Image> leftContenderShineImage, rightContenderShineImage;
    engine::Ref<engine::ui::Image> leftContenderImage, rightContenderImage;
    engine::Ref<ImageLoader> leftContenderImageLoader, rightContenderImageLoader;
    engine::Ref<engine::ui::Group> backgroundNameLeftGroup, backgroundNameRightGroup,
        vsSectionGroup, playerGuessGroup;
    // Its colour paints the winner's picture name.
    std::shared_ptr<engine::ui::Material> headerMaterial, ribbonMaterial;
    engine::Ref<engine::ui::Text> leftContenderNameText, rightContenderNameText,
        leftContenderImageNameText, rightContenderImageNameText, precisionPointsText,
        playerPrecisionPointsText, playerTicketsText, tournamentNameTabText;
    engine::Ref<engine::ui::Image> leftContenderNameSliceImage, rightContenderNameSliceImage;

    // ---- state
    EventPtr thisEvent;
    bool isOpen = false;
    std::string thisLeftImageURL, thisRightImageURL;

    // ---- sizes and places: "ini" the closed look, "final" the open one; a
    // module width of 0 keeps the width the layout gives
    engine::ui::Vec2 iniModuleSize{0, 160}, finalModuleSize{0, 530};
    float iniInstructionPosY = 180, finalInstructionPosY = 80;
    engine::ui::Vec2 iniContenderImageSize{330, 330}, finalContenderImageSize{330, 330};
    engine::ui::Vec2 iniContenderSmallerImageSize{320, 320},
        finalContenderSmallerImageSize{320, 320};
    engine::ui::Vec2 iniContenderBiggerImageSize{340, 340}, finalContenderBiggerImageSize{340, 340};
    engine::ui::Vec2 iniContenderLeftPos{-70, 95}, finalContenderLeftPos{35, 0};
    engine::ui::Vec2 iniContenderRightPos{70, 95}, finalContenderRightPos{-35, 0};

    // Bound to the card's resize callback: the closed look to the open one and back.
    void DoTweens(float tweenTime);
    // Loads the pictures that have not shown yet from the stored addresses.
    void CheckImageLoaders();
    // The winner and loser treatment (0.3 s): c is kLeftWins, kRightWins or
    // kDraw; isIni picks the closed sizes, otherwise the open ones.
    void TweenCompetitors(int c, bool isIni);
    // Waits `time` seconds of game time, then deactivates `obj`, unless the
    // view was toggled again meanwhile (what a reopened view shows must
    // stay). A timed tween rather than a routine: it must also run while the
    // card is out of view and its content inactive.
    void WaitToDisableObject(engine::Ref<engine::Node> obj, double time);

    int RealWinner() const { return realWinner_; }

protected:
    // Keeps the event and shows its competitors, their pictures and the
    // tournament; false (logged) when the event lacks its two competitors.
    bool ShowEvent(const EventPtr& eve, const char* view);
    // The winner's name background white and picture name in the header colour.
    void MarkWinner(int c);
    // `term` in one points text and "+precision" in the other.
    static void ShowPoints(engine::ui::Text* termText, engine::ui::Text* numberText, int precision);

    // What the two views do differently.
    virtual bool DrawsGetFullColour() const = 0;
    virtual void BeforeTweenCompetitors() {}
    virtual void BeforeDoTweens() {}
    // The view's own groups as it opens or closes (state before the flip).
    virtual void TweenOwnParts(bool opening, float tweenTime) = 0;
    // Whether the winner treatment runs on a real draw too.
    virtual bool TweensDraws() const = 0;

    void Show(engine::Node* node, bool shown);
    template <class T>
    void Show(const engine::Ref<T>& view, bool shown) {
        if (T* v = view.Get()) Show(&v->GetNode(), shown);
    }
    void Show(const engine::Ref<engine::Node>& node, bool shown) { Show(node.Get(), shown); }
    // Deactivates after `seconds` unless toggled again.
    template <class T>
    void HideLater(const engine::Ref<T>& view, double seconds) {
        if (T* v = view.Get()) WaitToDisableObject(engine::Ref(v->GetNode()), seconds);
    }
    void HideLater(const engine::Ref<engine::Node>& node, double seconds) {
        WaitToDisableObject(node, seconds);
    }
    static void FadeGroup(engine::ui::Group* group, float alpha, double seconds, double delay = 0);

    int realWinner_ = kDraw;

private:
    void Saturate(UIGradientController* picture, float to, double seconds);
    void Glow(engine::ui::Image* shine, bool on, double seconds);
    unsigned toggles_ = 0;
};

}  // namespace Vornak
