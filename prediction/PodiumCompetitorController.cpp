/*
 * Runs the podium screen's competitor list, from spawning the cards to recording a pick. A tap on
 * a card flips its open state, has the list dim or restore the other cards, and tells the card's
 * selector to fade its place buttons in or out. Choosing a place passes the competitor to
 * PodiumPlayerSelector and then closes the selector, which also resets the card and its
 * neighbours. The fades finish later than the calls that start them, so the selector tracks a
 * change under way with _inProgress and _isActive, and the callbacks hold a Ref they check before
 * use.
 */
#include "prediction/PodiumCompetitorController.h"

#include <utility>

#include "engine/Log.h"
#include "engine/ui/Tweens.h"
#include "prediction/PodiumPlayerSelector.h"
#include "shell/services/DateManager.h"
#include "shell/services/LanguageManager.h"
#include "shell/ui/MyExtensions.h"

namespace Vornak {

namespace ui = engine::ui;

namespace {

// Gives an empty string for a missing card, competitor or name, so log lines can use it without
// checks.
std::string NameOf(const PodiumCompetitorHandler* card) {
    return card && card->Competitor ? card->Competitor->Name.value_or("") : "";
}

}  // namespace

// ---- The place buttons --------------------------------------------------------------

void PredictionSelector::OnStarted() {
    if (!_podiumCompetitorHandler)
        engine::Log::Error("Podium competitor handler reference was not set in " +
                           GetNode().Name());
    // Hidden buttons let taps through to the card under them.
    if (ui::Group* canvas = _selectorCanvas.Get()) canvas->blocksInput = false;
}

void PredictionSelector::ShowSelectors(bool status) {
    engine::Log::Info(
        std::string("Setting selectors to status: ") + (status ? "True" : "False") + " at " +
        DateManager::Format(DateManager::GetLocalDateTime(DateTime::UtcNow()), "HH:mm:ss"));
    SetSelectorStatus(status);
}

// A missing card or competitor sends a null competitor to that place. The buttons are asked to
// hide even when there are no podium places to keep the pick.
void PredictionSelector::SetSelection(int position) {
    PodiumCompetitorHandler* card = _podiumCompetitorHandler.Get();
    engine::Log::Info("Tried to set " + NameOf(card) + " to position " + std::to_string(position));
    if (PodiumPlayerSelector* places = PodiumPlayerSelector::Instance())
        places->SetAnswer(position, card ? card->Competitor : nullptr);
    else
        engine::Log::Error("No podium places in the scene: the pick was not kept.");
    HideSelectors();
}

// Acts only while _isActive, which the end of a show sets. ResetCanvas is needed besides the fade:
// it restores the other cards and clears the card's open flag, without which the next tap would
// count as a close.
void PredictionSelector::HideSelectors() {
    if (!_isActive) return;
    SetSelectorStatus(false);
    if (PodiumCompetitorHandler* card = _podiumCompetitorHandler.Get()) card->ResetCanvas();
}

void PredictionSelector::SetSelectorStatus(bool status) {
    // A call during a running change sets _isActive to the opposite of the new status. For
    // example, a hide that arrives while the buttons are fading in gives true, the value that show
    // would have ended with.
    if (_inProgress) _isActive = !status;
    _inProgress = true;
    if (status) {
        // The buttons start transparent so that each can fade in on its own turn.
        ResetButtons(0);
        SetButtonStatus(true, 1, kFadeSeconds);
        return;
    }
    ui::Group* canvas = _selectorCanvas.Get();
    if (!canvas) {
        SetButtonStatus(false, 0, 0);
        return;
    }
    // On hiding, the whole canvas fades first, and the buttons change only when it has reached 0,
    // so their jump to 1 and back to 0 is not seen.
    engine::Ref<PredictionSelector> self(this);
    ui::Tweens::Fade(*canvas, 0, kFadeSeconds).Replacing().OnComplete([self] {
        if (!self) return;
        self->ResetButtons(1);
        self->SetButtonStatus(false, 0, 0);
    });
}

void PredictionSelector::ResetButtons(float alpha) {
    for (int position = 1; position <= 3; ++position)
        if (ui::Group* button = ButtonAt(position)) button->alpha = alpha;
}

// Shows or hides the buttons in sequence and settles the state in finish, after the third one.
// With a duration of 0.25 the three fades take about 0.75 seconds in a row, while the canvas takes
// 0.25; with a duration of 0 the buttons change at once.
void PredictionSelector::SetButtonStatus(bool status, float targetAlpha, double duration) {
    // The competitor's current place is looked up only for a show. A hide keeps -1, which frees
    // all three buttons for the next time.
    int position = -1;
    if (status)
        if (PodiumPlayerSelector* places = PodiumPlayerSelector::Instance())
            if (PodiumCompetitorHandler* card = _podiumCompetitorHandler.Get())
                position = places->GetCompetitorPosition(card->Id());
    SetButtonInteraction(position);

    engine::Ref<PredictionSelector> self(this);
    // Input is blocked or let through only here, so the canvas starts to catch taps when the last
    // button is in, not when the fade begins.
    auto finish = [self, status] {
        if (!self) return;
        self->_inProgress = false;
        self->_isActive = status;
        if (ui::Group* canvas = self->_selectorCanvas.Get()) canvas->blocksInput = status;
    };
    // One button after the other, from the first place to the third.
    auto fadeButton = [self, targetAlpha, duration](int position, std::function<void()> next) {
        ui::Group* button = self ? self->ButtonAt(position) : nullptr;
        // A missing button is skipped by going straight on; otherwise the chain would stop and
        // finish would never clear _inProgress.
        if (!button) {
            next();
            return;
        }
        ui::Tweens::Fade(*button, targetAlpha, duration).Replacing().OnComplete(std::move(next));
    };
    // The lambdas are captured by value because the later steps run after this method has
    // returned.
    auto chain = [fadeButton, finish] {
        fadeButton(1, [fadeButton, finish] {
            fadeButton(2, [fadeButton, finish] { fadeButton(3, finish); });
        });
    };
    // The canvas fade sets the chain off as it starts, so both run together; without a canvas the
    // chain is run directly.
    ui::Group* canvas = _selectorCanvas.Get();
    if (!canvas) {
        chain();
        return;
    }
    ui::Tweens::Fade(*canvas, targetAlpha, kFadeSeconds).Replacing().OnStart(chain);
}

// For place 2 only the second button is locked, and the other two are left as they are. They are
// free because the preceding hide passed -1.
void PredictionSelector::SetButtonInteraction(int position) {
    if (position >= 1 && position <= 3) {
        if (ui::Group* button = ButtonAt(position)) button->interactable = false;
        return;
    }
    for (int p = 1; p <= 3; ++p)
        if (ui::Group* button = ButtonAt(p)) button->interactable = true;
}

// Places count from 1. The result is null for any other number and for a button not set in the
// template, so callers check it.
ui::Group* PredictionSelector::ButtonAt(int position) const {
    switch (position) {
        case 1:
            return _firstButton.Get();
        case 2:
            return _secondButton.Get();
        case 3:
            return _thirdButton.Get();
        default:
            return nullptr;
    }
}

// ---- One card -----------------------------------------------------------------------

void PodiumCompetitorHandler::Initialize(std::shared_ptr<Entities::Competitor> competitor,
                                         PodiumCompetitorController& controller) {
    Competitor = std::move(competitor);
    _podiumCompetitorController = engine::Ref(controller);
    // A card without a competitor keeps the template's look and has an empty Id; the controller is
    // stored first, so its taps still reach the list.
    if (!Competitor) return;
    SetCompetitorName(LanguageManager::GetTranslation(Competitor->Name.value_or("")));
    LoadCompetitorFlag(Competitor->FlagUrl.value_or(""));
    LoadCompetitorImage(Competitor->IconUrl.value_or(""));
    // A competitor without a colour shows none.
    LoadCompetitorColor(Competitor->Color && !Competitor->Color->empty()
                            ? MyExtensions::ConvertToColor(*Competitor->Color)
                            : ui::Color::Clear());
}

// Both values are looked up by Id, so the competitor must be set before the odds arrive.
void PodiumCompetitorHandler::LoadOdds(const PodiumOdds& odds) {
    if (ui::Text* text = _oddsPercentage.Get()) text->SetText(odds.PercentageText(Id()));
    if (ui::Image* bar = _oddsSlider.Get()) bar->SetFill(odds.GetCalculatedOdds(Id()));
}

// The first tap opens the selector and dims the other cards, and the next tap on the same card
// undoes both. The flag flips before either call, so both get the new state.
void PodiumCompetitorHandler::OnClick() {
    _areSelectorsSet = !_areSelectorsSet;
    engine::Log::Info("Clicked on " + NameOf(this));
    if (PodiumCompetitorController* list = _podiumCompetitorController.Get())
        list->SetCompetitorStatus(Id(), _areSelectorsSet);
    if (PredictionSelector* selector = _selector.Get()) selector->ShowSelectors(_areSelectorsSet);
}

// The alpha moves first and input changes when the fade ends: dimming goes to 0.25 and then stops
// input, restoring goes to 1 and then allows it.
void PodiumCompetitorHandler::SetStatus(bool status) {
    ui::Group* group = _competitorHandler.Get();
    if (!group) return;
    engine::Ref<ui::Group> kept(group);
    ui::Tweens::Fade(*group, status ? kDimmedAlpha : 1.0f, kDimSeconds)
        .Replacing()
        .OnComplete([kept, status] {
            if (kept) kept->SetTakesInput(!status);
        });
}

// Restores the other cards only, as the list skips the card with this Id. The selector is not
// called from here, so HideSelectors can call this without a loop.
void PodiumCompetitorHandler::ResetCanvas() {
    if (PodiumCompetitorController* list = _podiumCompetitorController.Get())
        list->SetCompetitorStatus(Id(), false);
    _areSelectorsSet = false;
}

void PodiumCompetitorHandler::SetButtonStatus(bool status) {
    if (ui::Button* button = _selectorBtn.Get()) button->interactable = status;
}

void PodiumCompetitorHandler::LoadCompetitorColor(ui::Color color) {
    if (ui::Image* image = _teamColor.Get()) image->color = color;
}

void PodiumCompetitorHandler::SetCompetitorName(const std::string& name) {
    if (ui::Text* text = _Name.Get()) text->SetText(name);
}

void PodiumCompetitorHandler::LoadCompetitorFlag(const std::string& url) {
    if (ImageLoader* flag = _flag.Get()) flag->LoadImage(url);
}

void PodiumCompetitorHandler::LoadCompetitorImage(const std::string& url) {
    if (ImageLoader* icon = _Icon.Get()) icon->LoadImage(url);
}

// ---- The list -----------------------------------------------------------------------

void PodiumCompetitorController::Initialize(
    std::vector<std::shared_ptr<Entities::Competitor>> competitors) {
    _availableCompetitors = std::move(competitors);
    // This drops the references but leaves the nodes in the scene, so ClearCompetitors has to come
    // first when cards from an earlier call exist.
    _initializedCompetitors.clear();
    SpawnCompetitors();
}

void PodiumCompetitorController::SpawnCompetitors() {
    if (!_competitorTemplate || !_targetCanvasList) {
        engine::Log::Error("The podium's competitor list has no card template or no place for it.");
        return;
    }
    for (const auto& competitor : _availableCompetitors) {
        engine::Node& node = engine::Instantiate(_competitorTemplate, *_targetCanvasList);
        auto* card = node.FindInSubtree<PodiumCompetitorHandler>(true);
        if (!card) {
            engine::Log::Error("The podium's card template made no competitor card.");
            node.Destroy();
            // Every card comes from the same template, so the remaining competitors would fail in
            // the same way.
            return;
        }
        // Named by its competitor, as the feed names its cards.
        if (competitor) node.SetName(node.Name() + ": " + competitor->_id.value_or(""));
        // The card is filled before it is listed, so the Ids that the list compares are already in
        // place.
        card->Initialize(competitor, *this);
        _initializedCompetitors.push_back(engine::Ref(*card));
    }
    engine::Log::Info("Competitors list loaded");
}

void PodiumCompetitorController::LoadOdds(const PodiumOdds& odds) {
    for (auto& card : _initializedCompetitors)
        if (card) card->LoadOdds(odds);
}

// With cards A, B and C, a call for B and true dims A and C. Cards sharing the given Id are all
// left alone, which includes every card without a competitor when the Id is empty.
void PodiumCompetitorController::SetCompetitorStatus(const std::string& id, bool status) {
    for (auto& card : _initializedCompetitors)
        if (card && card->Id() != id) card->SetStatus(status);
}

// Destroys the nodes as well as the references. The competitors themselves stay in
// _availableCompetitors until the next Initialize replaces them.
void PodiumCompetitorController::ClearCompetitors() {
    for (auto& card : _initializedCompetitors)
        if (card) card->GetNode().Destroy();
    _initializedCompetitors.clear();
}

}  // namespace Vornak
