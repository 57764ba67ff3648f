#pragma once
// The crowd's shares of an answered question while its card is open: one bar
// per option (its name, its picture on the bar's handle, the share as text
// and as the bar's value, a mark on the player's own option) and a total that
// counts up to the number of votes. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/entities/Entry.h"
#include "backend/images/ImageLoader.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "prediction/Module.h"
#include "prediction/QuestionOdds.h"

namespace Vornak {

// One option's bar.
class QuestionOddsComponent : public engine::Component {
public:
    static constexpr double kSlideSeconds = 1, kFadeInSeconds = 0.5, kFadeOutSeconds = 0.25;

    std::string TargetID;
    int _percentage = 0;
    QuestionOdds::TargetPtr _target;
    bool _isPlayerAnswer = false;
    int _total = 0;  // declared by the design and not used

    // ---- set in the template
    engine::Ref<engine::ui::Text> _competitorName, _percentageText;
    engine::Ref<ImageLoader> _sliderHandle;
    engine::Ref<engine::ui::Slider> _percentageSlider;
    engine::Ref<engine::ui::Group> _playerAnswer;

    void Init(const std::string& targetID, int percentage, QuestionOdds::TargetPtr target,
              bool isPlayerAnswer);
    // Keeps the share; animated, the text fades out and the new share shows.
    void UpdateOdds(int percentage, bool animate);
    void SetPercentage();
    void ResetPercentage();
    void SetSliderHandle();

private:
    void SlideTo(float value, std::function<void()> done);
};

class QuestionOddsModule : public Module {
public:
    static constexpr const char* kResetTotalFormat = "Total de Votos: ";
    static constexpr double kResetFadeSeconds = 0.2, kShowFadeSeconds = 1;

    // Whether the card of that entry id is open; bound by the host card.
    std::function<bool(const std::string&)> IsEntryOpen;

    // ---- set in the template
    engine::Ref<engine::Node> _oddsContentArea;
    engine::Template _oddsComponent;
    engine::Ref<engine::ui::Group> _module;
    engine::Ref<engine::ui::Text> _totalVotes;

    std::shared_ptr<Entities::Entries::QuestionEntry> _questionEntry;
    std::optional<QuestionOdds> _questionOdds;
    std::vector<engine::Ref<QuestionOddsComponent>> questionOddsComponents;

    int _currentVoteCount = 0, _totalVoteCount = 0, _startValue = 0;
    bool _animateTotalVote = false;
    float lerp = 0;

    void Init(EntryPtr entry) override;
    void OnUpdate(EntryPtr entry) override;
    // The bars go to 0 and the view fades out; the total reads the fixed text.
    void ResetQuestionHandles();
    // The bars reset, then the view fades in and they and the total count up.
    void AnimateQuestionHandles();
    void AnimateTotalVotes();
    bool IsPlayerAnswer(const std::string& targetID) const;

protected:
    void OnFrame() override;
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    void ClearOddsComponents();
    void SetOddsComponents();
    void ShowResetLook();
    void ShowCount();
};

}  // namespace Vornak
