/*
 * Keeps the player's podium choice while it is being made, one PodiumPlayerAnswer per place, and
 * turns it into an answer. LoadAnswers comes first: it stores the event and odds that later calls
 * read and restores an earlier guess. SetAnswer and RemoveAnswer then change places and raise the
 * number of filled ones to listeners. GetPlayersAnswer builds the result from whatever the places
 * hold at that moment.
 */
#include "prediction/PodiumPlayerSelector.h"

#include <utility>

#include "engine/Log.h"
#include "engine/ui/Tweens.h"
#include "shell/services/LanguageManager.h"
#include "shell/ui/MyExtensions.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Answers::PodiumAnswer;

namespace {

void FadeTo(const engine::Ref<ui::Group>& group, float alpha, double seconds) {
    if (ui::Group* g = group.Get()) ui::Tweens::Fade(*g, alpha, seconds).Replacing();
}

// The earlier guess's three ids, or none when it is missing or short.
const std::vector<Json::Text>* EarlierPlaces(const Entities::Entries::EventEntry& entry) {
    // Each level is checked before the next is read, so a partly filled record gives null.
    if (!entry.PlayersAnswers || entry.PlayersAnswers->empty()) return nullptr;
    const auto& guess = entry.PlayersAnswers->front();
    if (!guess || !guess->Answers || guess->Answers->empty()) return nullptr;
    auto* podium = dynamic_cast<const PodiumAnswer*>(guess->Answers->front().get());
    // A short guess is refused as a whole: with two ids the caller gets null, which lets it index
    // all three places without a size check.
    if (!podium || !podium->WinnersIds ||
        podium->WinnersIds->size() < std::size_t(PodiumPlayerSelector::kPlaces))
        return nullptr;
    // Points into the entry, so it is valid only while the caller keeps that entry alive.
    return &*podium->WinnersIds;
}

}  // namespace

// ---- One place ----------------------------------------------------------------------

void PodiumPlayerAnswer::SetAnswerStatus(CompetitorPtr competitor,
                                         std::shared_ptr<const PodiumOdds> odds, int position) {
    // The competitor has to be set before the odds, because SetOdds looks the percentage up by the
    // current competitor's id.
    if (competitor) {
        SetCompetitor(std::move(competitor));
        SetOdds(std::move(odds));
    } else {
        SetNoCompetitor();
    }
    position_ = position;
}

void PodiumPlayerAnswer::SetCompetitor(CompetitorPtr competitor) {
    // LoadDetails reads current_, so it is assigned first.
    current_ = std::move(competitor);
    LoadDetails();
    FadeTo(Competitor, 1, kFadeSeconds);
    FadeTo(NoCompetitor, 0, kFadeSeconds);
}

void PodiumPlayerAnswer::LoadDetails() {
    if (!current_) return;
    if (ui::Text* name = _competitorName.Get())
        name->SetText(LanguageManager::GetTranslation(current_->Name.value_or("")));
    if (ImageLoader* image = _competitorImage.Get())
        image->LoadImage(current_->IconUrl.value_or(""));
    if (ImageLoader* flag = _competitorFlag.Get()) flag->LoadImage(current_->FlagUrl.value_or(""));
    // A competitor without a colour shows none.
    if (ui::Image* color = _competitorTeamColor.Get())
        color->color = current_->Color && !current_->Color->empty()
                           ? MyExtensions::ConvertToColor(*current_->Color)
                           : engine::ui::Color::Clear();
}

void PodiumPlayerAnswer::SetOdds(std::shared_ptr<const PodiumOdds> odds) {
    odds_ = std::move(odds);
    // Without odds or a competitor the text becomes 0%, so no percentage from an earlier choice
    // remains.
    if (ui::Text* text = _competitorOddsPercentage.Get())
        text->SetText(odds_ && current_ ? odds_->PercentageText(current_->_id.value_or(""))
                                        : std::string("0%"));
}

void PodiumPlayerAnswer::SetNoCompetitor() {
    current_ = nullptr;
    odds_ = nullptr;
    // The old name and picture are left in their views, so they are still there while the group
    // fades out.
    FadeTo(Competitor, 0, kFadeSeconds);
    if (ui::Group* empty = NoCompetitor.Get()) {
        ui::Tweens::Fade(*empty, 1, 0).Replacing();
        // The alpha is also set directly, so the empty view shows at once, without waiting for the
        // tween to run.
        empty->alpha = 1;
    }
}

// ---- The places ---------------------------------------------------------------------

void PodiumPlayerSelector::LoadAnswers(EventPtr entry, std::shared_ptr<const PodiumOdds> odds) {
    // Stored before anything else: the earlier ids point into this entry, and GetCompetitorByID
    // searches its competitors.
    _currentEntry = std::move(entry);
    _podiumOdds = std::move(odds);
    const std::vector<Json::Text>* earlier =
        _currentEntry ? EarlierPlaces(*_currentEntry) : nullptr;
    if (_currentEntry && _currentEntry->PlayersAnswers && !_currentEntry->PlayersAnswers->empty() &&
        !earlier)
        engine::Log::Warning("The earlier podium guess on " + _currentEntry->_id.value_or("") +
                             " has no three places; the places start empty.");
    // Bounded by both the podium size and the views present, so a template with fewer places is
    // not overrun.
    for (int place = 0; place < kPlaces && place < int(_playerAnswers.size()); ++place) {
        CompetitorPtr competitor =
            earlier ? GetCompetitorByID((*earlier)[std::size_t(place)].value_or("")) : nullptr;
        // An earlier id that matches no competitor of the event empties just its own place.
        if (earlier)
            SetAnswer(place + 1, std::move(competitor));
        else
            _playerAnswers[std::size_t(place)].SetAnswerStatus(nullptr, _podiumOdds, place + 1);
    }
    // SetAnswerStatus raises nothing itself, so places that start empty are reported here. After
    // an earlier guess, SetAnswer has already raised the count for each place.
    RaiseTotal();
}

void PodiumPlayerSelector::SetAnswer(int position, CompetitorPtr competitor) {
    if (_playerAnswers.empty()) return;
    if (position < 1 || position > int(_playerAnswers.size())) {
        engine::Log::Error("No podium place " + std::to_string(position) + ".");
        return;
    }
    PodiumPlayerAnswer& target = _playerAnswers[std::size_t(position - 1)];
    if (competitor) {
        const int held = GetCompetitorPosition(competitor->_id.value_or(""));
        // A competitor can hold only one place. Choosing one again for the place it already has
        // needs no move.
        if (held != -1 && held != position) {
            // The old place has to be changed before the target, whose present competitor it may
            // take over. With A, B, C chosen, putting C first gives C, B, A; if a place is still
            // empty, the old place is simply emptied.
            PodiumPlayerAnswer& old = _playerAnswers[std::size_t(held - 1)];
            if (GetTotalSelectedCompetitors() >= kPlaces)
                old.SetAnswerStatus(target.CurrentCompetitor(), _podiumOdds, held);
            else
                old.SetAnswerStatus(nullptr, _podiumOdds, held);
        }
    }
    // A null competitor empties the target, the same result as RemoveAnswer.
    target.SetAnswerStatus(std::move(competitor), _podiumOdds, position);
    RaiseTotal();
}

void PodiumPlayerSelector::RemoveAnswer(int position) {
    if (position < 1 || position > int(_playerAnswers.size())) return;
    _playerAnswers[std::size_t(position - 1)].SetAnswerStatus(nullptr, _podiumOdds, position);
    RaiseTotal();
}

void PodiumPlayerSelector::ClearAnswers() {
    for (std::size_t i = 0; i < _playerAnswers.size(); ++i)
        _playerAnswers[i].SetAnswerStatus(nullptr, _podiumOdds, int(i) + 1);
}

int PodiumPlayerSelector::GetTotalSelectedCompetitors() const {
    int filled = 0;
    // Each filled place adds 1, since the bool converts to an int.
    for (const auto& place : _playerAnswers) filled += place.IsCompetitorSet();
    return filled;
}

int PodiumPlayerSelector::GetCompetitorPosition(std::string_view id) const {
    for (std::size_t i = 0; i < _playerAnswers.size(); ++i) {
        const auto& current = _playerAnswers[i].CurrentCompetitor();
        // Positions count from 1, so SetAnswer subtracts 1 again before indexing. The -1 below
        // cannot be mistaken for a place.
        if (current && current->_id && *current->_id == id) return int(i) + 1;
    }
    return -1;
}

PodiumPlayerSelector::CompetitorPtr PodiumPlayerSelector::GetCompetitorByID(
    std::string_view id) const {
    if (!_currentEntry || !_currentEntry->Competitors) return nullptr;
    for (const auto& competitor : *_currentEntry->Competitors)
        if (competitor && competitor->_id && *competitor->_id == id) return competitor;
    return nullptr;
}

std::vector<std::shared_ptr<Entities::Abstraction::Answer>> PodiumPlayerSelector::GetPlayersAnswer()
    const {
    auto answer = std::make_shared<PodiumAnswer>();
    // The answer takes the id of the event's first goal; without a goal its id is left as
    // constructed.
    if (_currentEntry && _currentEntry->Goals && !_currentEntry->Goals->empty() &&
        _currentEntry->Goals->front())
        answer->_id = _currentEntry->Goals->front()->_id;
    // Created explicitly, so an empty choice gives an empty list instead of an absent one, and the
    // loop below has a list to append to.
    answer->WinnersIds.emplace();
    for (auto& id : GetSelectedCompetitorIds()) answer->WinnersIds->push_back(id);
    return {answer};
}

std::vector<std::string> PodiumPlayerSelector::GetSelectedCompetitorIds() const {
    std::vector<std::string> ids;
    // Empty places are skipped, so an id's index equals its place only when no earlier place is
    // empty. With just places 1 and 3 filled, the third-place id ends up at index 1.
    for (const auto& place : _playerAnswers)
        if (const auto& competitor = place.CurrentCompetitor())
            ids.push_back(competitor->_id.value_or(""));
    return ids;
}

void PodiumPlayerSelector::RaiseTotal() {
    // Counted afresh from the places on each call, so there is no separate counter to keep in
    // step.
    currentCompetitorsTotal_.Invoke(GetTotalSelectedCompetitors());
}

}  // namespace Vornak
