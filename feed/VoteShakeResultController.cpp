/*
 * Builds the rows of a vote shake's results and fills each from its ranking item. The controller's
 * SetUp clones the template once per non-null item, then the row's own SetUp finds the option
 * through VoteShakeTargets and turns the count into a text and a bar width. The total behind each
 * share comes from the entry's own VoteShakeRanking, not from the ranking handed to the
 * controller.
 */
#include "feed/VoteShakeResultController.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Wait.h"
#include "engine/ui/UiSystem.h"
#include "feed/VoteShakeTargets.h"
#include "prediction/QuestionOdds.h"

namespace Vornak {

long long VoteShakeResultController::Total(const Ranking& ranking) {
    long long total = 0;
    for (const auto& row : ranking)
        if (row) total += std::max(0, row->Count);
    return total;
}

void VoteShakeRankingAnswerController::SetUp(const Entities::Entries::ShakeEntry& entry,
                                             const RankingItem& item) {
    if (entry.Question) {
        if (auto target =
                VoteShakeTargets::FindTarget(*entry.Question, item.TargetIdentifier.value_or(""))) {
            if (optionName) optionName->SetText(QuestionOdds::GetTargetName(target));
            const std::string url = QuestionOdds::GetTargetURL(target);
            if (targetIcon && !url.empty()) targetIcon->LoadImage(url);
        }
    }
    const long long total = VoteShakeResultController::Total(
        entry.VoteShakeRanking.value_or(VoteShakeResultController::Ranking{}));
    const double share = VoteShakeTargets::Share(item.Count, total);
    if (percentileText)
        percentileText->SetText(
            VoteShakeTargets::ShareText(share, VoteShakeTargets::DecimalSeparator()));
    if (engine::ui::Rect* bar = percentileForeground.Get()) {
        const engine::ui::Vec2 size = bar->extraSize.Get();
        // The new width is taken from the present one, so a row is filled once: 200 at 25% becomes
        // 50, and a second call would make it 12.5.
        bar->extraSize = {static_cast<float>(size.x * share / 100.0), size.y};
    }
}

engine::Routine VoteShakeResultController::SetUp(
    Ranking ranking, std::shared_ptr<Entities::Entries::ShakeEntry> entry,
    std::function<void(float)> returnHeight) {
    engine::ui::Rect* holder = resultHolder.Get();
    if (!holder || !entry || !answerPrefab) {
        engine::Log::Error("The vote results have no row template or holder.");
        co_return;
    }
    engine::Node& parent = holder->GetNode();
    // Counting down keeps the indexes still to visit right even if a destroyed child leaves its
    // parent at once.
    for (std::size_t i = parent.ChildCount(); i-- > 0;) parent.Child(i).Destroy();
    for (const auto& item : ranking) {
        if (!item) continue;
        engine::Node& row = engine::Instantiate(answerPrefab, parent);
        if (auto* answer = row.FindInSubtree<VoteShakeRankingAnswerController>(true))
            answer->SetUp(*entry, *item);
    }
    // The holder can be destroyed during the wait, so it is tested again through this Ref
    // afterwards; the raw pointer above must not be used past that point.
    engine::Ref<engine::ui::Rect> kept(*holder);
    co_await engine::Wait::FixedStep();
    if (!kept) co_return;
    engine::ui::UiSystem::Current().RunLayout();
    if (returnHeight) returnHeight(kept->Height());
}

}  // namespace Vornak
