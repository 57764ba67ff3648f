#pragma once
// One participant's row in the league section of an event under way: the
// place, the name, the guess (a score, the picked side's picture, the draw, a
// podium, or "haven't guessed") and the option values. Main thread only.
#include <memory>
#include <vector>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"
#include "backend/images/ImageLoader.h"
#include "engine/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "prediction/Module.h"
#include "prediction/PodiumLeagueParticipant.h"

namespace Vornak {

class Top10ParticipantEntry : public Module {
public:
    using EventPtr = std::shared_ptr<Entities::Entries::EventEntry>;
    using PlayerAnswersPtr = std::shared_ptr<Entities::Answers::PlayerAnswers>;

    // The picture's x when no options stand beside it.
    static constexpr float kLonePictureX = 100;

    // ---- set in the template
    engine::Ref<engine::ui::Rect> rectTrans, contenderImageTrans;
    engine::Ref<engine::ui::Text> participantPositionText, participantNameText,
        leftParticipantGuessText, rightParticipantGuessText;
    std::vector<engine::Ref<engine::ui::Image>> bandsToRecolor;
    engine::Ref<ImageLoader> contenderImageLoader;
    engine::ui::Color lighterBlueColor{0.6f, 0.8f, 1, 1}, lighterNormalColor{1, 1, 1, 1};
    engine::Ref<engine::Node> backSliceObject, xObject, optionsAnswerSection, drawTextObject,
        haventGuessedTextObject;
    engine::Ref<engine::ui::Text> leftOptionValueText, rightOptionValueText;
    engine::Ref<PodiumLeagueParticipant> _podiumParticipant;

    void SetupTop10Participant(const PlayerAnswersPtr& playerAnswer, const EventPtr& eve,
                               bool isLighter);
    void CheckSetBold();
    // A missing right answer (a participant with one option) leaves its value hidden.
    void SetupOptionSection(const Entities::Answers::OptionAnswer* leftOptionAnswer,
                            const Entities::Answers::OptionAnswer* rightOptionAnswer,
                            const EventPtr& eve);
    void RecolorBands(const Entities::Answers::PlayerAnswers& playerAnswer, bool isLighter);
};

}  // namespace Vornak
