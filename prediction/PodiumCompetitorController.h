#pragma once
// The competitor cards of the podium screen: one card per competitor with its
// name, pictures, team colour and crowd share; tapping a card dims the others
// and shows its three place buttons, which put the competitor on a place of
// the podium strip (PodiumPlayerSelector). Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "backend/entities/Competitor.h"
#include "backend/images/ImageLoader.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "prediction/PodiumOdds.h"

namespace Vornak {

class PodiumCompetitorController;
class PodiumCompetitorHandler;

// One card's place buttons (1st, 2nd, 3rd).
class PredictionSelector : public engine::Component {
public:
    static constexpr double kFadeSeconds = 0.25;

    // ---- set in the template
    engine::Ref<PodiumCompetitorHandler> _podiumCompetitorHandler;
    engine::Ref<engine::ui::Group> _selectorCanvas;
    engine::Ref<engine::ui::Group> _firstButton, _secondButton, _thirdButton;

    bool _isActive = false;
    bool _inProgress = false;

    void ShowSelectors(bool status);
    // position 1 to 3: the card's competitor takes that place.
    void SetSelection(int position);
    void HideSelectors();
    void SetSelectorStatus(bool status);
    void ResetButtons(float alpha);
    void SetButtonStatus(bool status, float targetAlpha, double duration);
    // The button of that place takes no input; any other value frees all three.
    void SetButtonInteraction(int position);

protected:
    void OnStarted() override;

private:
    engine::ui::Group* ButtonAt(int position) const;
};

// One competitor card.
class PodiumCompetitorHandler : public engine::Component {
public:
    static constexpr double kDimSeconds = 0.25;
    static constexpr float kDimmedAlpha = 0.25f;

    std::shared_ptr<Entities::Competitor> Competitor;

    // ---- set in the template
    engine::Ref<engine::ui::Text> _Name, _oddsPercentage;
    engine::Ref<engine::ui::Image> _teamColor, _oddsSlider;
    engine::Ref<ImageLoader> _Icon, _flag;
    engine::Ref<PredictionSelector> _selector;
    engine::Ref<engine::ui::Group> _competitorHandler;
    engine::Ref<engine::ui::Button> _selectorBtn;

    bool _areSelectorsSet = false;
    engine::Ref<PodiumCompetitorController> _podiumCompetitorController;

    void Initialize(std::shared_ptr<Entities::Competitor> competitor,
                    PodiumCompetitorController& controller);
    void LoadOdds(const PodiumOdds& odds);
    void OnClick();
    // true dims the card and stops its input; false restores it.
    void SetStatus(bool status);
    void ResetCanvas();
    void SetButtonStatus(bool status);
    void LoadCompetitorColor(engine::ui::Color color);
    void SetCompetitorName(const std::string& name);
    void LoadCompetitorFlag(const std::string& url);
    void LoadCompetitorImage(const std::string& url);

    std::string Id() const { return Competitor ? Competitor->_id.value_or("") : ""; }
};

class PodiumCompetitorController : public engine::Component {
public:
    // ---- set in the scene
    engine::Template _competitorTemplate;
    engine::Ref<engine::Node> _targetCanvasList;

    std::vector<std::shared_ptr<Entities::Competitor>> _availableCompetitors;
    std::vector<engine::Ref<PodiumCompetitorHandler>> _initializedCompetitors;

    void Initialize(std::vector<std::shared_ptr<Entities::Competitor>> competitors);
    void LoadOdds(const PodiumOdds& odds);
    // Every card but that competitor's is dimmed (true) or restored.
    void SetCompetitorStatus(const std::string& id, bool status);
    void ClearCompetitors();

private:
    void SpawnCompetitors();
};

}  // namespace Vornak
