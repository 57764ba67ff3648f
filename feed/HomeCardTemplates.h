#pragma once
// What the home screen holds for its card constructors: one template per card
// kind and the places the cards go. The screen fills it from its scene and
// keeps it for as long as its constructors live.
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/Group.h"

namespace Vornak {

struct HomeCardTemplates {
    engine::Template newEventEntryPrefab;
    engine::Template newShakeEntryPrefab;
    engine::Template newHighlightEntryPrefab;
    engine::Template newPrizeEntryPrefab;
    engine::Template newQuestionEntryPrefab;
    engine::Template quizEntryPrefab;
    engine::Template EnvelopeFeedEntryPrefab;
    engine::Template campaignEntryPrefab;
    // The feed list's content: every card is one of its children, in feed order.
    engine::Ref<engine::Node> eventListContent;
    // The no-entries text, hidden by the first event or shake card.
    engine::Ref<engine::Node> noEntriesText;
    // The home screen's canvas group, for the cards that open over the feed.
    engine::Ref<engine::ui::Group> homeCanvasGroup;
};

}  // namespace Vornak
