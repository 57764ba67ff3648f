/*
 * Fills a map from entry kind to card constructor once, at construction, then sends each create or
 * update call through a single lookup. An absent entry or a kind without a constructor yields null
 * there, so both calls end without touching a card.
 */
#include "feed/HomeEntryConstructor.h"

#include "engine/Log.h"
#include "feed/EntryConstructors.h"
#include "feed/EntryTypeName.h"

namespace Vornak {

HomeEntryConstructor::HomeEntryConstructor(const HomeCardTemplates& templates) {
    EntryConstructors[EntryType::Event] = std::make_unique<EventEntryConstructor>(templates);
    EntryConstructors[EntryType::Highlight] =
        std::make_unique<HighlightEntryConstructor>(templates);
    EntryConstructors[EntryType::Shake] = std::make_unique<ShakeEntryConstructor>(templates);
    EntryConstructors[EntryType::Question] = std::make_unique<QuestionEntryConstructor>(templates);
    EntryConstructors[EntryType::Prize] = std::make_unique<PrizeEntryConstructor>(templates);
    EntryConstructors[EntryType::Quiz] = std::make_unique<QuizEntryConstructor>(templates);
    EntryConstructors[EntryType::ShakeEnvelope] =
        std::make_unique<EnvelopeFeedConstructor>(templates);
    EntryConstructors[EntryType::Campaign] = std::make_unique<CampaignEntryConstructor>(templates);
}

// The map keeps ownership of what is returned; the callers use the pointer at once and do not
// store it.
IEntryController* HomeEntryConstructor::Find(const EntryPtr& e) {
    if (!e) {
        engine::Log::Warning("An absent entry has no card.");
        return nullptr;
    }
    auto found = EntryConstructors.find(e->EntryType);
    // The map is public, and indexing it with a new kind inserts an empty pointer, so a row
    // holding null counts as no row.
    if (found == EntryConstructors.end() || !found->second) {
        engine::Log::Info("Key [" + EntryTypeName(e->EntryType) + "] does not exist.");
        return nullptr;
    }
    return found->second.get();
}

void HomeEntryConstructor::CreateEntry(const EntryPtr& e) {
    if (auto* constructor = Find(e)) constructor->CreateEntry(e);
}

void HomeEntryConstructor::UpdateEntry(const EntryPtr& e) {
    if (auto* constructor = Find(e)) constructor->UpdateEntry(e);
}

}  // namespace Vornak
