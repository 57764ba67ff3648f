/*
 * Gathers the JSON definitions of the feed entries and of the quiz records, and ties each
 * EntryType number to its concrete class. JsonFamily returns one shared converter for the whole
 * Entry family, built on the first call from a static case table. The table needs every entry
 * class to be complete, which is why the quiz entry's header is the one included.
 */
#include "backend/entities/QuizEntry.h"

namespace Vornak::Entities::Abstraction {

VORNAK_JSON_DEFINE(Entry)

const Json::Converter<Entry>& JsonFamily(Json::Tag<Entry>) {
    using namespace Entries;
    using Enums::EntryType;
    // Each number here has to agree with the EntryType that the class sets in its own constructor;
    // otherwise an entry created by the app would carry a number that stands for another class.
    // ShakeEntry, for example, sets Shake, and its case is keyed by the same 4.
    static const Json::FamilyCase<Entry> cases[] = {
        Json::Case<Entry, EventEntry>(int(EntryType::Event),
                                      "Vornak.Entities.Entries.EventEntry, Vornak"),
        Json::Case<Entry, HighlightEntry>(int(EntryType::Highlight),
                                          "Vornak.Entities.Entries.HighlightEntry, Vornak"),
        Json::Case<Entry, PrizeEntry>(int(EntryType::Prize),
                                      "Vornak.Entities.Entries.PrizeEntry, Vornak"),
        Json::Case<Entry, QuestionEntry>(int(EntryType::Question),
                                         "Vornak.Entities.Entries.QuestionEntry, Vornak"),
        Json::Case<Entry, ShakeEntry>(int(EntryType::Shake),
                                      "Vornak.Entities.Entries.ShakeEntry, Vornak"),
        Json::Case<Entry, EnvelopeEntry>(int(EntryType::Envelope),
                                         "Vornak.Entities.Entries.EnvelopeEntry, Vornak"),
        Json::Case<Entry, QuizEntry>(int(EntryType::Quiz),
                                     "Vornak.Entities.Entries.QuizEntry, Vornak"),
        Json::Case<Entry, ShakeEnvelopeEntry>(int(EntryType::ShakeEnvelope),
                                              "Vornak.Entities.Entries.ShakeEnvelopeEntry, Vornak"),
        Json::Case<Entry, CampaignEntry>(int(EntryType::Campaign),
                                         "Vornak.Entities.Entries.CampaignEntry, Vornak"),
    };
    // Built from the array above together with its length, so a case added there is counted
    // without a change here. Both are static because callers receive a reference.
    static const Json::Converter<Entry> converter{"EntryType", false, "EntryType not supported",
                                                  cases, std::size(cases)};
    return converter;
}

}  // namespace Vornak::Entities::Abstraction

namespace Vornak::Entities::Entries {

VORNAK_JSON_DEFINE(EventEntry)
VORNAK_JSON_DEFINE(HighlightEntry)
VORNAK_JSON_DEFINE(PrizeEntry)
VORNAK_JSON_DEFINE(QuestionEntry)
VORNAK_JSON_DEFINE(EnvelopeEntry)
VORNAK_JSON_DEFINE(ShakeEnvelopeEntry)
VORNAK_JSON_DEFINE(TimeRankingItem)
VORNAK_JSON_DEFINE(VoteShakeRankingItem)
VORNAK_JSON_DEFINE(ShakeEntry)
VORNAK_JSON_DEFINE(CampaignEntry)
VORNAK_JSON_DEFINE(QuizEntry)

}  // namespace Vornak::Entities::Entries

namespace Vornak::Entities {

// These records have no case in the table above, so no EntryType number stands for them.
VORNAK_JSON_DEFINE(Sponsor)
VORNAK_JSON_DEFINE(QuizQuestionLevel)
VORNAK_JSON_DEFINE(PreviousQuestions)
VORNAK_JSON_DEFINE(QuizQuestionAnswer)
VORNAK_JSON_DEFINE(QuizState)
VORNAK_JSON_DEFINE(DashboardQuiz)

}  // namespace Vornak::Entities

namespace Vornak::Entities::Quiz {

VORNAK_JSON_DEFINE(DataStartScreen)
VORNAK_JSON_DEFINE(DataOddsScreen)
VORNAK_JSON_DEFINE(QuizHistoryResponse)
VORNAK_JSON_DEFINE(ResponseQuizRankingData)
VORNAK_JSON_DEFINE(QuizCoins)

}  // namespace Vornak::Entities::Quiz
