#pragma once
// The vote shake's results inside its card: one row per ranking row, in the
// order received, each with the option's name and picture, its share of the
// votes and a bar that share of the full width. Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "backend/entities/Entry.h"
#include "backend/images/ImageLoader.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace Vornak {

class VoteShakeRankingAnswerController : public engine::Component {
public:
    using RankingItem = Entities::Entries::VoteShakeRankingItem;

    // ---- set in the template
    engine::Ref<engine::ui::Text> optionName, percentileText;
    engine::Ref<ImageLoader> targetIcon;
    // Its width in the template is the full bar.
    engine::Ref<engine::ui::Rect> percentileForeground;

    // Fills the row; an option the identifier does not name keeps the
    // template's name and picture. A total of 0 shows 0% and an empty bar.
    void SetUp(const Entities::Entries::ShakeEntry& entry, const RankingItem& item);
};

class VoteShakeResultController : public engine::Component {
public:
    using Ranking = std::vector<std::shared_ptr<Entities::Entries::VoteShakeRankingItem>>;

    // ---- set in the template
    engine::Template answerPrefab;
    engine::Ref<engine::ui::Rect> resultHolder;

    // Replaces the rows, waits a fixed step for their layout and reports the
    // holder's height. Await it from the caller's own routine.
    engine::Routine SetUp(Ranking ranking, std::shared_ptr<Entities::Entries::ShakeEntry> entry,
                          std::function<void(float)> returnHeight);

    // The sum of the rows' counts, counts below 0 taken as 0.
    static long long Total(const Ranking& ranking);
};

}  // namespace Vornak
