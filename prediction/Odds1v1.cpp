/*
 * Turns the vote rows of an event into percentage texts and animated bars. SetOddsNew stores the
 * event, counts the votes for left, right and draw, and colours the sides; ComputeShares turns the
 * counts into one set of values, and ShowShares writes them and starts the bars. Texts and bars
 * use different totals, so they need not agree. The stored event is shared state: the count and
 * colour helpers read it, so it must be set before they run. Whenever there is nothing to compare,
 * the no-data view replaces the bars.
 */
#include "prediction/Odds1v1.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/ui/Ease.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "prediction/ModuleConventions.h"
#include "prediction/PodiumEntryLoader.h"

namespace Vornak {

namespace ui = engine::ui;
namespace Conventions = ModuleConventions;

namespace {

std::string PercentText(int percent) {
    return std::to_string(percent) + "%";
}

// A competitor's colour replaces the template's material, which would tint it.
void Paint(ui::Graphic* graphic, const ui::Color& color) {
    // A missing graphic is passed over, so a side can be coloured with only some of its parts
    // present.
    if (!graphic) return;
    graphic->SetSharedMaterial(nullptr);
    graphic->color = color;
}

}  // namespace

int Odds1v1::RoundedPercent(long long part, long long whole) {
    // Whole numbers throughout, so 29 of 100 is 29 and a half is exactly a half.
    long long scaled = part * 100;
    long long q = scaled / whole, r = scaled % whole;
    // Division truncates toward zero, so a negative remainder is shifted to make q the floor; the
    // rounding below needs r from 0 to whole - 1. For -1 of 8, q = -12 and r = -4 become -13 and
    // 4.
    if (r < 0) r += whole, --q;
    // An exact half goes up only from an odd q: 1 of 8 is 12 remainder 4 and stays 12, while 3 of
    // 8 is 37 remainder 4 and becomes 38.
    if (2 * r > whole || (2 * r == whole && q % 2 != 0)) ++q;
    return static_cast<int>(q);
}

std::optional<Odds1v1::Shares> Odds1v1::ComputeShares(int left, int right, int draw, int total) {
    // Widened before adding, so that three large counts cannot overflow an int.
    long long sum = static_cast<long long>(left) + right + draw;
    // Both values are divisors below, so neither may be zero.
    if (sum <= 0 || total <= 0) return std::nullopt;
    Shares s;
    // The texts are each side's share of every vote of the event.
    s.leftText = PercentText(RoundedPercent(left, total));
    // With counts 3, 2 and 5 out of 20 votes the texts read 15%, 10% and 25%, while the bars get
    // 30, 20 and 50.
    s.rightText = PercentText(RoundedPercent(right, total));
    s.drawText = PercentText(RoundedPercent(draw, total));
    // The bars share the width among the three counts shown.
    s.percentLeft = static_cast<int>(left * 100LL / sum);
    // The bars must add up to 100 although division drops fractions, so the last one shown takes
    // the remainder. Counts 1, 1, 1 give 33, 33 and 34; counts 1 and 2 without a draw give 33 and
    // 67, which leaves the draw exactly 0.
    s.percentRight = draw != 0 ? static_cast<int>(right * 100LL / sum) : 100 - s.percentLeft;
    s.percentDraw = 100 - s.percentRight - s.percentLeft;
    s.drawShown = draw != 0;
    return s;
}

void Odds1v1::SetOddsNew(EventPtr eventEntry) {
    // The bars view is assumed first; every path that finds no votes calls SetNoData, which swaps
    // the two views back.
    newBars->SetActive(true);
    noData->SetActive(false);
    // Stored before any counting, because GetOddsCount and the colour lookups read the member, not
    // the parameter.
    _eventEntry = std::move(eventEntry);
    if (!_eventEntry) {
        engine::Log::Warning("Odds1v1.SetOddsNew: no event");
        SetNoData();
        return;
    }
    const auto& event = *_eventEntry;
    int left = 0, right = 0, draw = 0;
    if (!event.OddsV2 || event.OddsV2->empty()) {
        SetNoData();
        return;
    }
    if (!Conventions::FirstGoalIsPodium(event)) {
        const auto* leftContender = Conventions::LeftContender(event);
        const auto* rightContender = Conventions::RightContender(event);
        // A contender without a row keeps a count of 0, and its colour is not touched by this
        // update.
        for (const auto& row : *event.OddsV2) {
            if (!row) continue;
            if (leftContender && row->CompetitorId == leftContender->_id) {
                left = row->Count;
                SetOddsColorByCompetitor(Side::Left, row->CompetitorId);
            } else if (rightContender && row->CompetitorId == rightContender->_id) {
                right = row->Count;
                SetOddsColorByCompetitor(Side::Right, row->CompetitorId);
            } else {
                // Any other row is the draw's; the back end sends one at most.
                draw = row->Count;
            }
        }
    } else if (const auto* guess = Conventions::PlayerGuess(event);
               guess && guess->Answers && !guess->Answers->empty()) {
        SetPodiumOddsColor(event.OddsV2);
        left = GetOddsCount(PodiumEntryLoader::GetWinnerID(event, 1));
        right = GetOddsCount(PodiumEntryLoader::GetWinnerID(event, 2));
        draw = GetOddsCount(PodiumEntryLoader::GetWinnerID(event, 0));
    }
    // For a podium event without a player's guess the three counts are still 0 here, so
    // ComputeShares returns nothing and the no-data view appears.
    auto shares = ComputeShares(left, right, draw, GetTotalOddsCount(event.OddsV2));
    if (!shares) {
        SetNoData();
        return;
    }
    ShowShares(*shares);
}

void Odds1v1::ShowShares(const Shares& shares) {
    teamAPercentTextNew->SetText(shares.leftText);
    teamBPercentTextNew->SetText(shares.rightText);
    drawPercentTextNew->SetText(shares.drawText);
    percentLeft = shares.percentLeft;
    percentRight = shares.percentRight;
    percentDraw = shares.percentDraw;
    // Must come before CallSetupBars: SetupBarNew reads this node's active state to choose where
    // the bars start.
    drawBarLayout->GetNode().SetActive(shares.drawShown);
    CallSetupBars();
}

void Odds1v1::SetNoData() {
    noData->SetActive(true);
    newBars->SetActive(false);
}

void Odds1v1::ResetOddsField() {
    noData->SetActive(false);
}

void Odds1v1::CallSetupBars() {
    SetupBarNew(teamAPercentTextNew.Get(), percentLeft, *teamABarLayout, *teamAImageNew,
                minBarWidthNew, false);
    SetupBarNew(teamBPercentTextNew.Get(), percentRight, *teamBBarLayout, *teamBImageNew,
                minBarWidthNew, false);
    // The minimum width would stretch a share of 0 to 115 units, so an absent draw gets no bar
    // animation.
    if (percentDraw > 0)
        SetupBarNew(drawPercentTextNew.Get(), percentDraw, *drawBarLayout, *drawImageNew,
                    minBarWidthNew, true);
}

void Odds1v1::SetupBarNew(ui::Text* /*percentText*/, int percentageAmount,
                          ui::LayoutElement& barLayout, ui::Image& barImage, int _minWidth,
                          bool isDraw) {
    // The width is a share of 380, held between the limits: 50 percent gives 190, while 20 percent
    // gives 76 and is raised to 115. Because of that floor, small shares look alike.
    float width = std::clamp(percentageAmount * 0.01f * maxBarWidthNew,
                             static_cast<float>(_minWidth), static_cast<float>(maxBarWidthNew));
    bool drawShown = drawBarLayout->GetNode().ActiveSelf();
    // The starting width is set before the tween is made, since the tween reads its start from the
    // element. The height starts from whatever the bar has now.
    barLayout.minWidth = isDraw || drawShown ? kStartWidthBesideDraw : kStartWidthWithoutDraw;

    ui::LayoutElement* bar = &barLayout;
    ui::Tween::To<ui::Vec2>(
        [bar] {
            return ui::Vec2{bar->minWidth, bar->minHeight};
        },
        [bar](ui::Vec2 size) {
            // Whole units, as the layout places them.
            bar->minWidth = std::round(size.x);
            bar->minHeight = std::round(size.y);
        },
        ui::Vec2{width, static_cast<float>(kBarHeight)}, tweenDuration)
        .Target(barLayout)
        .Property("minSize")
        .Replacing()
        .Ease(ui::Ease::OutQuart)
        .Delay(kBarDelay);

    // Paint sets the whole colour, alpha included, so only the alpha is cleared here and the bar
    // fades in as it grows.
    barImage.color.a = 0;
    ui::Tweens::Fade(barImage, 1, tweenDuration)
        .Replacing()
        .Ease(ui::Ease::OutQuart)
        .Delay(kBarDelay);
}

// Counts each row present, including those that belong to none of the three sides shown; this is
// why the texts of a podium event may add up to less than 100.
int Odds1v1::GetTotalOddsCount(const OddsList& odds) {
    int total = 0;
    if (odds)
        for (const auto& row : *odds)
            if (row) total += row->Count;
    return total;
}

// An id without a row counts as no votes; if several rows carry it, the first one decides.
int Odds1v1::GetOddsCount(const Json::Text& id) const {
    if (!_eventEntry || !_eventEntry->OddsV2) return 0;
    for (const auto& row : *_eventEntry->OddsV2)
        if (row && row->CompetitorId == id) return row->Count;
    return 0;
}

void Odds1v1::SetOddsColorByCompetitor(Side side, const Json::Text& competitorID) {
    ui::Color color = GetCompetitorColor(competitorID);
    switch (side) {
        case Side::Left:
            _leftTeamColor = color;
            Paint(leftSideBorder.Get(), color);
            Paint(teamAImageNew.Get(), color);
            break;
        case Side::Right:
            _rightTeamColor = color;
            Paint(rightSideBorder.Get(), color);
            Paint(teamBImageNew.Get(), color);
            break;
        // The centre has no border, so only its bar is painted.
        case Side::Center:
            _centerTeamColor = color;
            Paint(drawImageNew.Get(), color);
            break;
    }
}

// Reads _eventEntry without a test, so it may run only after SetOddsNew has stored an event.
void Odds1v1::SetPodiumOddsColor(const OddsList& /*odds*/) {
    SetOddsColorByCompetitor(Side::Left, PodiumEntryLoader::GetWinnerID(*_eventEntry, 1));
    SetOddsColorByCompetitor(Side::Right, PodiumEntryLoader::GetWinnerID(*_eventEntry, 2));
    SetOddsColorByCompetitor(Side::Center, PodiumEntryLoader::GetWinnerID(*_eventEntry, 0));
}

ui::Color Odds1v1::GetCompetitorColor(const Json::Text& id) const {
    return _eventEntry ? Conventions::ContenderColor(*_eventEntry, id) : ui::Color::Red();
}

// These are checked up front because the update code dereferences the views, texts, layouts and
// bar images without testing them.
void Odds1v1::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("newBars", newBars);
    check.Require("noData", noData);
    check.Require("teamABarLayout", teamABarLayout);
    check.Require("teamBBarLayout", teamBBarLayout);
    check.Require("drawBarLayout", drawBarLayout);
    check.Require("teamAImageNew", teamAImageNew);
    check.Require("teamBImageNew", teamBImageNew);
    check.Require("drawImageNew", drawImageNew);
    check.Require("leftSideBorder", leftSideBorder);
    check.Require("rightSideBorder", rightSideBorder);
    check.Require("teamAPercentTextNew", teamAPercentTextNew);
    check.Require("teamBPercentTextNew", teamBPercentTextNew);
    check.Require("drawPercentTextNew", drawPercentTextNew);
}

}  // namespace Vornak
