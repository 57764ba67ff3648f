#pragma once
// One participant's row in a league section of a result card: the place, the
// name, the guess (scores, the picked side's picture, the draw or a podium),
// the points "+n" and the option names and values. Main thread only.
#include <memory>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"
#include "backend/images/ImageLoader.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "prediction/PodiumLeagueParticipant.h"

namespace Vornak {

class ParticipantEntry : public engine::Component {
public:
    using EventPtr = std::shared_ptr<Entities::Entries::EventEntry>;
    using PlayerAnswersPtr = std::shared_ptr<Entities::Answers::PlayerAnswers>;

    static constexpr float kHeightWithOptions = 160;

    // ---- set in the template
    // The row's rect and the picked competitor's picture (shown for a winner guess).
    engine::Ref<engine::ui::Rect> rectTrans, contenderImageTrans;
    engine::Ref<engine::ui::Text> participantPositionText, participantNameText,
        leftParticipantGuessText, rightParticipantGuessText, participantPointsText;
    engine::Ref<engine::ui::Image> internalImage, leftOptionImage, rightOptionImage;
    engine::Ref<ImageLoader> contenderImageLoader;
    engine::ui::Color lighterBlueColor{0.6f, 0.8f, 1, 1}, lighterNormalColor{1, 1, 1, 1};
    engine::Ref<engine::Node> optionsAnswerSection;
    engine::Ref<engine::ui::Text> leftOptionNameText, leftOptionValueText, rightOptionNameText,
        rightOptionValueText, xText, drawIndicationText;
    engine::Ref<engine::Node> RegularGuess, PodiumGuess;
    engine::Ref<PodiumLeagueParticipant> podiumParticipant;

    void SetupParticipant(const PlayerAnswersPtr& playerAnswer, const EventPtr& eve,
                          bool isLighter);
    void CheckSetBold();
    // A missing right answer (a participant with one option) leaves its side hidden.
    void SetupOptionSection(const Entities::Answers::OptionAnswer* leftOptionAnswer,
                            const Entities::Answers::OptionAnswer* rightOptionAnswer,
                            const EventPtr& eve);
};

}  // namespace Vornak
