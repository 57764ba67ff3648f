#pragma once
// The summary strip of an answered question while its card is closed: the
// question's instruction, the total votes and one chip per option with its
// picture and share; on an update the chips count from the old share to the
// new one. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/entities/Entry.h"
#include "backend/images/ImageLoader.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/Color.h"
#include "engine/ui/Group.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "prediction/Module.h"
#include "prediction/QuestionOdds.h"

namespace Vornak {

// One option's chip.
class QuestionOddsEntryComponent : public engine::Component {
public:
    static constexpr double kEmphasisSeconds = 0.5;
    static constexpr float kEmphasisScale = 1.25f;

    // ---- set in the template
    engine::Ref<engine::ui::Text> _odds;
    engine::Ref<ImageLoader> _targetImage;
    // The share's colour while it counts, and at rest.
    engine::ui::Color countingColor, restingColor;

    std::string Id;
    bool _isUpdatable = false;
    float lerp = 0;
    int _currentPercentage = 0, _targetPercentage = 0, _startValue = 0;

    void SetOdds(const std::string& id, int percentage, const std::string& url);
    // Counts from the shown share to `percentage`, emphasised while it counts.
    void UpdateOdds(int percentage);

protected:
    void OnFrame() override;

private:
    void ShowPercentage();
    void Emphasise(bool on);
};

class QuestionOddsSection : public Module {
public:
    static constexpr float kPackedSpacing = -80;
    static constexpr int kMaxUnpackedChips = 4;
    static constexpr double kFadeSeconds = 0.5, kTotalFadeOutSeconds = 0.25;

    // ---- set in the template
    engine::Ref<engine::ui::Group> _oddsCanvas;
    engine::Ref<engine::ui::Text> _question, _totalOdds;
    engine::Template _questionEntryOdds;
    engine::Ref<engine::ui::HorizontalLayout> _oddsArea;

    std::shared_ptr<Entities::Entries::QuestionEntry> _questionEntry;
    std::optional<QuestionOdds> _odds;
    std::vector<engine::Ref<QuestionOddsEntryComponent>> questionOddsEntryComponents;

    void Init(EntryPtr entry) override;
    void SetTotalOdds();
    void SetQuestion();
    void SetOddsArea();
    void UpdateSection(EntryPtr entry);
    void UpdateTotalOdds();
    // onShow first, then the strip fades in.
    void ShowOddsSection(std::function<void()> onShow);
    // The strip fades out and goes; then onHide.
    void HideOddsSection(std::function<void()> onHide);

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    void ClearOdds();
    std::optional<float> templateSpacing_;
};

}  // namespace Vornak
