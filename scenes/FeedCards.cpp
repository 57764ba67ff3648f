/*
 * Builds the plain feed card, one design shared by several kinds of entry, and assigns it to the
 * home feed's template slots. A template remembers its kind and passes it to each PlainFeedCard it
 * makes, along with references to three text lines that start blank. A tap anywhere on the card
 * goes to the component's OnClick.
 */
#include "scenes/FeedCards.h"

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "feed/PlainFeedCard.h"
#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;
using Entities::Enums::EntryType;

namespace {

// The lines add up to 44 + 72 + 48 = 164 of the card's 232, so 68 is left for the small gap and
// the padding at top and bottom.
constexpr float kKindHeight = 44, kTitleHeight = 72, kDatesHeight = 48;

}  // namespace

engine::Template PlainCardTemplate(EntryType kind) {
    return [kind](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        Node& node = kit.Card(parent, "PlainCard", kPlainCardWidth, kPlainCardHeight);
        auto& element = node.AddComponent<ui::LayoutElement>();
        element.preferredWidth = kPlainCardWidth;
        element.preferredHeight = kPlainCardHeight;

        auto& card = node.AddComponent<PlainFeedCard>();
        card.FeedEntryType = kind;
        Node& body = Kit::Inset(node, "Body", Look::kCardPadding);
        // Running distance from the top of the body. The kind line starts at 0, the title at 44
        // plus the small gap, and the dates at 116 plus that gap, directly under the title.
        float top = 0;
        card.kindText = Ref(kit.Write(Kit::Band(body, "Kind", top, kKindHeight), TextRole::Label,
                                      "", Ink::Accent, ui::Align::Left));
        top += kKindHeight + Look::kGapSmall;
        card.titleText = Ref(kit.Write(Kit::Band(body, "Title", top, kTitleHeight),
                                       TextRole::Headline, "", Ink::Primary, ui::Align::Left));
        top += kTitleHeight;
        card.datesText = Ref(kit.Write(Kit::Band(body, "Dates", top, kDatesHeight), TextRole::Body,
                                       "", Ink::Secondary, ui::Align::Left));

        auto& button = node.AddComponent<ui::Button>();
        button.onClick.AddListener([self = Ref<PlainFeedCard>(&card)] {
            if (self) self->OnClick();
        });
        return node;
    };
}

// Each slot is overwritten with its own template, so anything set earlier in these slots is lost.
// A further kind needs its own line here.
void SetPlainCardTemplates(HomeCardTemplates& templates) {
    templates.newEventEntryPrefab = PlainCardTemplate(EntryType::Event);
    templates.newShakeEntryPrefab = PlainCardTemplate(EntryType::Shake);
    templates.newHighlightEntryPrefab = PlainCardTemplate(EntryType::Highlight);
    templates.newPrizeEntryPrefab = PlainCardTemplate(EntryType::Prize);
    templates.newQuestionEntryPrefab = PlainCardTemplate(EntryType::Question);
    templates.quizEntryPrefab = PlainCardTemplate(EntryType::Quiz);
    templates.EnvelopeFeedEntryPrefab = PlainCardTemplate(EntryType::ShakeEnvelope);
    templates.campaignEntryPrefab = PlainCardTemplate(EntryType::Campaign);
}

}  // namespace Vornak::Scenes
