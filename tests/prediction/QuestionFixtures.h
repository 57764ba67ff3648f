/*
 * Builds question entries, and the node trees their views are tested on, without a backend or real
 * prefabs. The data helpers nest: options go into a question, the question and its share rows into
 * an entry, and Answer then writes the player's choice onto that entry. The template functions all
 * take a parent and return the new child node, so they can be assigned directly as a view's prefab
 * or passed to Instantiate. They also wire each component's references, and the larger templates
 * plug in the smaller ones. StripOn differs in that it equips a node the caller already has.
 */
#pragma once
// Questions built in a line for the question modules' tests (text and
// competitor options, share rows, the player's answer) and bare templates of
// an option, a bar and a chip.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/entities/Entry.h"
#include "engine/Node.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "prediction/MultipleChoiceAnswer.h"
#include "prediction/QuestionOddsModule.h"
#include "prediction/QuestionOddsSection.h"

namespace Vornak::PredictionTests {

namespace QE = Entities;

// The name is given as a key and not as the text shown: "A" appears as "Option A" only when a
// matching term is set.
inline std::shared_ptr<QE::Targets::TextTarget> TextOption(std::string id, std::string nameKey,
                                                           std::string picture = "") {
    auto t = std::make_shared<QE::Targets::TextTarget>();
    t->Identifier = std::move(id);
    t->NameKey = Json::Text(std::move(nameKey));
    // Without a picture the url is absent, not an empty string.
    t->ImageUrl = picture.empty() ? Json::Text() : Json::Text(std::move(picture));
    return t;
}

// Unlike a text option, the id is put on the competitor and the target's own Identifier is left
// alone.
inline std::shared_ptr<QE::Targets::CompetitorTarget> CompetitorOption(std::string id,
                                                                       std::string name) {
    auto t = std::make_shared<QE::Targets::CompetitorTarget>();
    t->Competitor = std::make_shared<QE::Competitor>();
    t->Competitor->_id = std::move(id);
    t->Competitor->Name = std::move(name);
    // The id has been moved from by now, so it is read back from the competitor.
    t->Competitor->IconUrl = "https://cdn.vornak.example/" + *t->Competitor->_id + ".png";
    return t;
}

// The kind is not derived from the targets: a question with competitor options needs
// TargetType::Competitor passed as well, or it claims to hold texts.
inline std::shared_ptr<QE::Questions::MultipleChoiceQuestion> MakeQuestion(
    std::vector<std::shared_ptr<QE::Abstraction::Target>> targets,
    QE::Enums::TargetType kind = QE::Enums::TargetType::Text) {
    auto q = std::make_shared<QE::Questions::MultipleChoiceQuestion>();
    q->_id = "question";
    q->InstructionKey = Json::Text("WhoWins");
    q->TargetsType = kind;
    q->Targets = std::move(targets);
    return q;
}

// Passing an empty Json::Text makes a row with votes but no option. The row's TargetType is left
// at its default.
inline QE::Ptr<QE::OddsV2> Share(Json::Text targetId, int count) {
    auto row = std::make_shared<QE::OddsV2>();
    row->TargetId = std::move(targetId);
    row->Count = count;
    return row;
}

inline std::shared_ptr<QE::Entries::QuestionEntry> MakeQuestionEntry(
    std::shared_ptr<QE::Abstraction::Question> question,
    std::vector<QE::Ptr<QE::OddsV2>> shares = {}) {
    auto e = std::make_shared<QE::Entries::QuestionEntry>();
    e->_id = "qst";
    e->Question = std::move(question);
    // An empty vector leaves the entry without a share list, so this helper cannot make a list
    // that is present but empty.
    if (!shares.empty()) e->QuestionEntryOdds = std::move(shares);
    return e;
}

// The player's answer naming `option`.
inline void Answer(QE::Entries::QuestionEntry& e, std::string option) {
    // The entry's id is copied into the answer, so it has to be set before the call.
    auto answer = std::make_shared<QE::Answers::MultipleChoiceQuestionAnswer>();
    answer->QuestionId = e._id;
    answer->TargetIdentifier = std::move(option);
    auto given = std::make_shared<QE::Answers::PlayerAnswers>();
    given->EventId = e._id;
    given->Answers = std::vector<QE::Ptr<QE::Abstraction::Answer>>{answer};
    // The list is replaced, so a second call changes the player's choice instead of adding
    // another.
    e.PlayersAnswers = std::vector<QE::Ptr<QE::Answers::PlayerAnswers>>{given};
}

// Button and OptionSlice share the row's own node, so the whole row is the tap area; the parts it
// shows are children.
inline engine::Node& OptionTemplate(engine::Node& parent) {
    namespace ui = engine::ui;
    engine::Node& row = parent.AddChild("Option");
    ui::RectOf(row).extraSize = {900, 130};
    auto& slice = row.AddComponent<OptionSlice>();
    slice.optionNameText = engine::Ref(row.AddChild("Name").AddComponent<ui::Text>());
    slice.optionBackSlice = engine::Ref(row.AddChild("Back").AddComponent<ui::Image>());
    slice.optionButton = engine::Ref(row.AddComponent<ui::Button>());
    slice.optionImageTransform = engine::Ref(ui::RectOf(row.AddChild("Picture")));
    slice.checkedCenter = engine::Ref(row.AddChild("Check"));
    // The check mark starts hidden, so a test that finds it active knows the option was marked.
    slice.checkedCenter->SetActive(false);
    return row;
}

// The chip has just its share text; the size is set by hand because no prefab supplies one.
inline engine::Node& ChipTemplate(engine::Node& parent) {
    namespace ui = engine::ui;
    engine::Node& node = parent.AddChild("Chip");
    ui::RectOf(node).extraSize = {180, 120};
    auto& chip = node.AddComponent<QuestionOddsEntryComponent>();
    chip._odds = engine::Ref(node.AddChild("Share").AddComponent<ui::Text>());
    return node;
}

inline engine::Node& BarTemplate(engine::Node& parent) {
    namespace ui = engine::ui;
    engine::Node& node = parent.AddChild("Bar");
    ui::RectOf(node).extraSize = {900, 150};
    auto& bar = node.AddComponent<QuestionOddsComponent>();
    bar._competitorName = engine::Ref(node.AddChild("Name").AddComponent<ui::Text>());
    bar._percentageText = engine::Ref(node.AddChild("Percent").AddComponent<ui::Text>());
    auto& slider = node.AddChild("Slider").AddComponent<ui::Slider>();
    // With a range up to 100 the slider takes whole percents as they are: a 75% share stands at
    // value 75.
    slider.maxValue = 100;
    bar._percentageSlider = engine::Ref(slider);
    bar._playerAnswer = engine::Ref(node.AddChild("Mark").AddComponent<ui::Group>());
    return node;
}

// The strip on `node`, its chips laid out `spacing` apart.
inline QuestionOddsSection& StripOn(engine::Node& node, float spacing) {
    namespace ui = engine::ui;
    // The component and its group go on the given node itself, and the texts and the chip area
    // become its children.
    auto& strip = node.AddComponent<QuestionOddsSection>();
    strip._oddsCanvas = engine::Ref(node.AddComponent<ui::Group>());
    // Starting transparent makes the fade-in observable; otherwise an alpha of 1 would prove
    // nothing.
    strip._oddsCanvas->alpha = 0;
    strip._question = engine::Ref(node.AddChild("Question").AddComponent<ui::Text>());
    strip._totalOdds = engine::Ref(node.AddChild("Total").AddComponent<ui::Text>());
    auto& area = node.AddChild("Area").AddComponent<ui::HorizontalLayout>();
    // The caller picks the spacing, so a test can tell it from the packed one used for many chips.
    area.spacing = spacing;
    strip._oddsArea = engine::Ref(area);
    strip._questionEntryOdds = ChipTemplate;
    return strip;
}

inline engine::Node& BarsTemplate(engine::Node& parent) {
    namespace ui = engine::ui;
    engine::Node& node = parent.AddChild("Bars");
    auto& bars = node.AddComponent<QuestionOddsModule>();
    bars._module = engine::Ref(node.AddComponent<ui::Group>());
    bars._totalVotes = engine::Ref(node.AddChild("Total").AddComponent<ui::Text>());
    bars._oddsContentArea = engine::Ref(node.AddChild("Content"));
    // Bars are made from BarTemplate when the module needs them; the content node starts empty.
    bars._oddsComponent = BarTemplate;
    return node;
}

inline engine::Node& OptionsTemplate(engine::Node& parent) {
    engine::Node& node = parent.AddChild("Options");
    auto& module = node.AddComponent<MultipleChoiceAnswer>();
    // The module's content area is its own node, with no separate child for the options.
    module.targetContentRect = engine::Ref(node);
    module.optionPrefab = OptionTemplate;
    return node;
}

}  // namespace Vornak::PredictionTests
