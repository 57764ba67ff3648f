#pragma once
// The crowd's shares of an event card: the votes of the event's OddsV2 rows
// for the left contender, the right contender and the draw, as three
// percentage texts and three bars in the contenders' colours. For a podium
// event it compares the votes for the second, third and first place of the
// player's own podium guess. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "backend/entities/Entry.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace Vornak {

class Odds1v1 : public engine::Component {
public:
    enum class Side { Left = 0, Right = 1, Center = 2 };

    using EventPtr = std::shared_ptr<Entities::Entries::EventEntry>;
    using OddsList = Json::List<Entities::Ptr<Entities::OddsV2>>;

    static constexpr int minBarWidthNew = 115;
    static constexpr int maxBarWidthNew = 380;
    // The height every bar tweens to, and where side bars start.
    static constexpr int kBarHeight = 60;
    static constexpr int kStartWidthBesideDraw = 126, kStartWidthWithoutDraw = 190;
    static constexpr double kBarDelay = 0.1;

    // ---- set in the template (A is the left side, B the right)
    engine::Ref<engine::Node> newBars, noData;
    engine::Ref<engine::ui::LayoutElement> teamABarLayout, teamBBarLayout, drawBarLayout;
    engine::Ref<engine::ui::Image> teamAImageNew, teamBImageNew, drawImageNew;
    engine::Ref<engine::ui::Image> leftSideBorder, rightSideBorder;
    engine::Ref<engine::ui::Text> teamAPercentTextNew, teamBPercentTextNew, drawPercentTextNew;

    float tweenDuration = 1;
    // The bar percentages of the last update.
    int percentLeft = 0, percentRight = 0, percentDraw = 0;
    engine::ui::Color _leftTeamColor, _rightTeamColor, _centerTeamColor;
    EventPtr _eventEntry;

    // What one update shows, from the three counted votes and all votes.
    struct Shares {
        std::string leftText, rightText, drawText;
        int percentLeft = 0, percentRight = 0, percentDraw = 0;
        bool drawShown = false;
    };
    // Nothing when no counted vote remains (or all votes add up to nothing).
    static std::optional<Shares> ComputeShares(int left, int right, int draw, int total);
    // round(part × 100 / whole), halves to the even neighbour; whole > 0.
    static int RoundedPercent(long long part, long long whole);

    // Recomputes and shows the shares of `eventEntry`.
    void SetOddsNew(EventPtr eventEntry);
    // The no-data view instead of the bars.
    void SetNoData();
    void ResetOddsField();
    // Animates the bars to percentLeft, percentRight and percentDraw.
    void CallSetupBars();

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    static int GetTotalOddsCount(const OddsList& odds);
    int GetOddsCount(const Json::Text& id) const;
    void SetOddsColorByCompetitor(Side side, const Json::Text& competitorID);
    void SetPodiumOddsColor(const OddsList& odds);
    engine::ui::Color GetCompetitorColor(const Json::Text& id) const;
    void SetupBarNew(engine::ui::Text* percentText, int percentageAmount,
                     engine::ui::LayoutElement& barLayout, engine::ui::Image& barImage,
                     int _minWidth, bool isDraw);
    void ShowShares(const Shares& shares);
};

}  // namespace Vornak
