// The feed's shakes name themselves, their questions and their options in
// each of the back end's languages, so no card shows a missing text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerFixture.h"
#include "backend/entities/Entry.h"
#include "backend/entities/LocalizationData.h"

namespace devtest {
namespace {

namespace E = Vornak::Entities;
// Each term and shake name that the test looks up must have a text for every code listed here.
constexpr const char* kLanguages[] = {"en", "pt-BR"};

using ShakeFixturesTest = ServerTest;

TEST_F(ShakeFixturesTest, EveryShakeNamesItselfItsQuestionAndItsOptions) {
    auto guest = NewGuest();
    ASSERT_TRUE(guest && guest->Entries);
    auto res = Get("/api/localization");
    ASSERT_TRUE(res && res->status == 200);
    auto terms = Vornak::Json::Read<E::Datas::LocalizationData>(res->body);
    ASSERT_TRUE(terms && terms->Localizations);
    // ASSERT inside a lambda leaves only the lambda, so a missing term is reported and the test
    // goes on to the next one. The trace puts the term's name in the failure message.
    auto expectTerm = [&](const std::string& term) {
        SCOPED_TRACE(term);
        const auto* texts = terms->Localizations->Find(term);
        ASSERT_TRUE(texts && *texts);
        for (const char* language : kLanguages)
            EXPECT_TRUE((*texts)->Contains(language)) << language;
    };

    int shakes = 0, votes = 0;
    for (const auto& entry : *guest->Entries) {
        auto shake = std::dynamic_pointer_cast<E::Entries::ShakeEntry>(entry);
        // The feed mixes kinds of entries; the cast gives null for those that are not shakes.
        if (!shake) continue;
        SCOPED_TRACE(shake->_id.value_or(""));
        ++shakes;
        // The card's name is the record's own translation of its NameKey.
        const E::Translation<E::Text>* name = nullptr;
        if (shake->TranslationsBundle && shake->TranslationsBundle->Translations)
            for (const auto& t : *shake->TranslationsBundle->Translations)
                if (t && t->FieldName == "NameKey") name = t.get();
        // name stays null when no translation is for NameKey, and the test stops here before using
        // it.
        ASSERT_TRUE(name && name->Translations);
        for (const char* language : kLanguages)
            EXPECT_TRUE(name->Translations->Contains(language)) << language;

        // A shake without a question has only its name to check; one with a question counts as a
        // vote.
        if (!shake->Question) continue;
        ++votes;
        expectTerm(shake->Question->InstructionKey());
        // Missing Targets become an empty list, and targets that are not text are passed over,
        // since only text targets have their NameKey looked up.
        for (const auto& target :
             shake->Question->Targets.value_or(decltype(shake->Question->Targets)::value_type{}))
            if (auto text = std::dynamic_pointer_cast<E::Targets::TextTarget>(target))
                expectTerm(text->NameKey());
    }
    // Without these minimums the loop would pass on a feed with no shakes or no questions at all.
    EXPECT_GE(shakes, 6);
    EXPECT_GE(votes, 2);
}

}  // namespace
}  // namespace devtest
