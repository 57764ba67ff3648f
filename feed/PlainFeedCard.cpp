/*
 * Shows a feed entry as three lines of text: its kind, its title and its dates. Both the first
 * fill and later updates go through Show, which keeps the entry and rewrites the texts. The title
 * and the end date depend on the entry's concrete class, found by casts, with fallbacks for kinds
 * that lack them.
 */
#include "feed/PlainFeedCard.h"

#include <optional>
#include <utility>

#include "backend/entities/QuizEntry.h"
#include "engine/ui/TextFormat.h"
#include "feed/EntryTypeName.h"
#include "shell/services/DateManager.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace {

using namespace Entities::Entries;
using Entities::Abstraction::Entry;

// The raw name or name key of the kinds that have one.
Json::Text RawName(const Entry& e) {
    if (auto* x = dynamic_cast<const EventEntry*>(&e)) return x->NameKey.Raw();
    if (auto* x = dynamic_cast<const HighlightEntry*>(&e)) return x->NameKey;
    if (auto* x = dynamic_cast<const PrizeEntry*>(&e)) return x->NameKey.Raw();
    if (auto* x = dynamic_cast<const ShakeEntry*>(&e)) return x->NameKey.Raw();
    if (auto* x = dynamic_cast<const QuizEntry*>(&e)) return x->NameKey.Raw();
    if (auto* x = dynamic_cast<const QuestionEntry*>(&e)) return x->Name;
    if (auto* x = dynamic_cast<const CampaignEntry*>(&e)) return x->Name;
    // Other kinds have no name here, so their title falls back to the entry's id.
    return std::nullopt;
}

// Questions have a name above but no end date here, so their card shows the start alone.
std::optional<Json::DateTime> EndDate(const Entry& e) {
    if (auto* x = dynamic_cast<const EventEntry*>(&e)) return x->EndDate;
    if (auto* x = dynamic_cast<const HighlightEntry*>(&e)) return x->EndDate;
    if (auto* x = dynamic_cast<const PrizeEntry*>(&e)) return x->EndDate;
    if (auto* x = dynamic_cast<const ShakeEntry*>(&e)) return x->EndDate;
    if (auto* x = dynamic_cast<const QuizEntry*>(&e)) return x->EndDate;
    if (auto* x = dynamic_cast<const CampaignEntry*>(&e)) return x->EndDate;
    return std::nullopt;
}

std::string DateAndTime(Json::DateTime date) {
    return DateManager::FormatDate(date) + " " + DateManager::FormatTime(date);
}

}  // namespace

std::string PlainFeedCard::KindText(const Entry& entry) {
    return engine::ui::TextFormat::ToUpperInvariant(EntryTypeName(entry.EntryType));
}

// Tries the entry's own translations first, then the dictionary, then the bare name inside the
// key; without a name it gives the id, or an empty text if that is missing too.
std::string PlainFeedCard::TitleText(const Entry& entry) {
    if (entry.TranslationsBundle) {
        std::string translated = LanguageManager::GetTranslationFrom(&entry, "NameKey");
        if (translated != LanguageManager::kTranslationError && !translated.empty())
            return translated;
    }
    Json::Text raw = RawName(entry);
    if (!raw || raw->empty()) return entry._id.value_or("");
    // A key ("[Kind_Field]Name") reads from the dictionary, else as its bare name.
    std::string text = LanguageManager::GetTranslation(*raw);
    // Getting the key back unchanged counts as a missing translation. "[Quiz_Name]Summer" has its
    // bracket at 10, so the text from 11 on, "Summer", is shown. A key with nothing after the
    // bracket is returned whole.
    if (text == *raw && text.starts_with('['))
        if (auto close = text.find(']'); close != std::string::npos && close + 1 < text.size())
            return text.substr(close + 1);
    return text;
}

std::string PlainFeedCard::DatesText(const Entry& entry) {
    std::string text = DateAndTime(entry.Date);
    auto end = EndDate(entry);
    // The minimum date counts as no end, so only the start is shown.
    if (end && *end != Json::DateTime::MinValue()) text += " - " + DateAndTime(*end);
    return text;
}

void PlainFeedCard::OnInit(EntryPtr entry) {
    FeedEntry::OnInit(entry);
    Show(entry);
}

void PlainFeedCard::OnUpdate(EntryPtr entry) {
    Show(entry);
}

void PlainFeedCard::Show(const EntryPtr& entry) {
    // A null entry leaves the kept entry and the texts as they were.
    if (!entry) return;
    shown_ = entry;
    if (kindText) kindText->SetText(KindText(*entry));
    if (titleText) titleText->SetText(TitleText(*entry));
    if (datesText) datesText->SetText(DatesText(*entry));
}

void PlainFeedCard::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("kindText", kindText);
    check.Require("titleText", titleText);
    check.Require("datesText", datesText);
}

float PlainFeedCard::GetBottomPosition(bool) {
    // The flag is ignored: the result is the y of the card's world rectangle as it stands at the
    // call.
    return engine::ui::RectOf(GetNode()).WorldRect().y;
}

}  // namespace Vornak
