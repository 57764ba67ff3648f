/*
 * Checks how LanguageManager turns a term into text from a dictionary set at run time and from a
 * built-in library, and how it reads translations attached to records. The lookups depend on the
 * "language" preference, so tests set it first and change it between checks. The fixture gives
 * fresh preferences and a Portuguese device, which decides the language when a dictionary lookup
 * finds none stored. The last tests follow a term through TranslationLoader into a text view.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/DeviceFake.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferencesMemory.h"
#include "engine/ui/Text.h"
#include "shell/core/AppState.h"
#include "shell/core/StartupFlags.h"
#include "shell/services/LanguageManager.h"
#include "shell/ui/TranslationLoader.h"

namespace Vornak {
namespace {

using Terms = LanguageManager::Terms;

// Groups flat rows by term: the rows {"Hello", "en", ...} and {"Hello", "pt-BR", ...} become one
// term with two texts.
Terms MakeTerms(std::initializer_list<std::tuple<const char*, const char*, const char*>> rows) {
    Terms terms;
    for (auto& [term, language, text] : rows) {
        auto& texts = terms[term];
        // The texts of a term are optional, so its first row creates them. Creating them again for
        // a later row would discard the languages already added.
        if (!texts) texts.emplace();
        texts->Set(language, std::string(text));
    }
    return terms;
}

class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppState::Reset();
        prefs = std::make_shared<engine::PreferencesMemory>();
        engine::Preferences::SetCurrent(prefs);
        // Tests that store no language rely on this device: the first dictionary lookup turns
        // Portuguese into "pt-BR" and stores it.
        device =
            std::make_shared<engine::DeviceFake>("Model", "id", engine::SystemLanguage::Portuguese);
        engine::Device::SetCurrent(device);
    }
    void TearDown() override { AppState::Reset(); }
    std::shared_ptr<engine::PreferencesMemory> prefs;
    std::shared_ptr<engine::DeviceFake> device;
};

TEST_F(LanguageManagerTest, LookupsGiveTheTextOrTheTermItself) {
    LanguageManager::SetTermsDictionary(MakeTerms(
        {{"Hello", "en", "Hello!"}, {"Hello", "pt-BR", "Olá!"}, {"OnlyEnglish", "en", "English"}}));
    prefs->SetString("language", "pt-BR");
    struct Case {
        const char* term;
        const char* expected;
    } cases[] = {
        {"Hello", "Olá!"},
        {"Missing", "Missing"},
        {"OnlyEnglish", "OnlyEnglish"},  // never another language's text
        {"hello", "hello"},              // exact and case-sensitive
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageManager::GetTranslation(c.term), c.expected) << c.term;
}

TEST_F(LanguageManagerTest, FirstLookupStoresTheDeviceLanguage) {
    LanguageManager::SetTermsDictionary(MakeTerms({{"Hello", "pt-BR", "Olá!"}}));
    ASSERT_FALSE(prefs->HasKey("language"));
    EXPECT_EQ(LanguageManager::GetTranslation("Hello"), "Olá!");
    EXPECT_EQ(prefs->GetString("language"), "pt-BR");

    // A device language with no language name stores "", which no term has.
    prefs->DeleteKey("language");
    device->SetLanguage(engine::SystemLanguage::German);
    EXPECT_EQ(LanguageManager::GetTranslation("Hello"), "Hello");
    // Both checks are needed, since a key that is absent could also read back as an empty string.
    EXPECT_TRUE(prefs->HasKey("language"));
    EXPECT_EQ(prefs->GetString("language"), "");
}

TEST_F(LanguageManagerTest, DictionaryStartsEmptyAndIsReplacedWhole) {
    // Relies on the reset in SetUp, because other tests in the same process install dictionaries
    // of their own.
    EXPECT_FALSE(LanguageManager::HasTerms());
    // Keeps the old dictionary alive across the change. Setting a new one swaps the whole object
    // and does not edit this one, so a reader that is still using it sees no change.
    auto before = LanguageManager::TermsDictionary();
    EXPECT_TRUE(before->empty());
    LanguageManager::SetTermsDictionary(MakeTerms({{"A", "en", "a"}}));
    EXPECT_TRUE(LanguageManager::HasTerms());
    EXPECT_TRUE(before->empty());  // a holder of the old one is not disturbed
}

TEST_F(LanguageManagerTest, LocalTranslationUsesEnglishUntilALanguageIsStored) {
    LanguageManager::SetLocalLibrary({{{"Step", "en", "Step"},
                                       {"Step", "pt-BR", "Passo"},
                                       {"Two", "en", "First\\nSecond"},
                                       {"Word", "en", "online inline"}}});
    EXPECT_EQ(LanguageManager::GetLocalTranslation("Step"), "Step");
    EXPECT_FALSE(prefs->HasKey("language"));  // the built-in lookup does not store one
    prefs->SetString("language", "pt-BR");
    EXPECT_EQ(LanguageManager::GetLocalTranslation("Step"), "Passo");
    EXPECT_EQ(LanguageManager::GetLocalTranslation("Two"), "Two");  // not in pt-BR: the term
    prefs->SetString("language", "en");
    // The library text holds a backslash followed by the letter n, two characters, and the lookup
    // turns the pair into one line break. The plain letters n in "online inline" below must pass
    // unchanged.
    EXPECT_EQ(LanguageManager::GetLocalTranslation("Two"), "First\nSecond");
    EXPECT_EQ(LanguageManager::GetLocalTranslation("Word"),
              "online inline");  // words are never cut
    EXPECT_EQ(LanguageManager::GetLocalTranslation("Absent"), "Absent");
}

TEST_F(LanguageManagerTest, BuiltInLibraryHasTheStartupSteps) {
    // A term that is not found comes back as itself, and in English these steps read the same as
    // their terms. The English check alone could therefore not tell a found step from a missing
    // one; the Portuguese check can.
    for (const char* step : {"CHECKING CONNECTION", "CHECKING VERSION", "LOADING LANGUAGE..",
                             "CHECKING PLAYER..", "SETTING LANGUAGE..", "CREATING USER.."}) {
        prefs->SetString("language", "pt-BR");
        EXPECT_NE(LanguageManager::GetLocalTranslation(step), step);
        prefs->SetString("language", "en");
        EXPECT_EQ(LanguageManager::GetLocalTranslation(step), step);
    }
}

// A record lookup differs from a term lookup in its fallback: it gives a fixed error text, not the
// key it was asked for. The checks take away one link at a time: the bundle, the field, the record
// and last the language.
TEST_F(LanguageManagerTest, RecordTranslationsGiveTranslationErrorWhenAnythingIsMissing) {
    prefs->SetString("language", "en");
    auto translation = std::make_shared<Entities::Translation<Json::Text>>();
    translation->FieldName = "NameKey";
    translation->Translations.emplace();
    translation->Translations->Set("en", std::string("Final"));

    Entities::Entries::EventEntry entry;
    EXPECT_EQ(LanguageManager::GetTranslationFrom(&entry, "NameKey"),
              "Translation Error");  // no bundle
    entry.TranslationsBundle = std::make_shared<Entities::TranslationsBundle<Json::Text>>();
    entry.TranslationsBundle->Translations.emplace({translation});
    EXPECT_EQ(LanguageManager::GetTranslationFrom(&entry, "NameKey"), "Final");
    // The bundle is there now, but none of its translations has this field name.
    EXPECT_EQ(LanguageManager::GetTranslationFrom(&entry, "TermsKey"), "Translation Error");
    EXPECT_EQ(LanguageManager::GetTranslationFrom(nullptr, "NameKey"), "Translation Error");

    EXPECT_EQ(LanguageManager::GetMainLanguageTranslation(translation.get()), "Final");
    EXPECT_EQ(LanguageManager::GetMainLanguageTranslation(nullptr), "Translation Error");
    prefs->SetString("language", "pt-BR");
    // Record and field are unchanged; the stored language having no text is enough for the error,
    // and the English text is not used in its place.
    EXPECT_EQ(LanguageManager::GetTranslationFrom(&entry, "NameKey"), "Translation Error");
    EXPECT_EQ(LanguageManager::GetMainLanguageTranslation(translation.get()), "Translation Error");
}

// A loader keeps its own text until the dictionary is in, then shows the
// term; a key changed at run time shows after UpdateText.
TEST_F(LanguageManagerTest, TranslationLoaderWaitsForTheDictionary) {
    // The flags are shared by the whole process, so they are cleared at both ends of the test. A
    // LocalizationDefined left true could let the loader translate during the first frames.
    StartupFlags::Get() = {};
    prefs->SetString("language", "en");
    engine::Runtime runtime;
    engine::Node& node = runtime.CreateHiddenNode("Title");
    auto& text = node.AddComponent<engine::ui::Text>();
    text.SetText("editor text");
    auto& loader = node.AddComponent<TranslationLoader>();
    loader.translationKey = "Hello";
    // Several frames pass, so the loader is shown to wait for the dictionary and not just for its
    // first frame.
    for (int i = 0; i < 3; ++i) runtime.Frame();
    EXPECT_EQ(text.GetText(), "editor text");

    LanguageManager::SetTermsDictionary(
        MakeTerms({{"Hello", "en", "Hello!"}, {"Bye", "en", "Bye!"}}));
    // Raised after the terms are set, so a loader that sees the flag also finds its text.
    StartupFlags::Get().LocalizationDefined = true;
    runtime.Frame();
    EXPECT_EQ(text.GetText(), "Hello!");

    loader.translationKey = "Bye";
    EXPECT_EQ(text.GetText(), "Hello!");
    loader.UpdateText();
    EXPECT_EQ(text.GetText(), "Bye!");
    loader.translationKey = "Missing";
    loader.UpdateText();
    // An unknown key is shown as it is and replaces the earlier text, following the fallback of
    // the term lookup.
    EXPECT_EQ(text.GetText(), "Missing");
    StartupFlags::Get() = {};
}

TEST_F(LanguageManagerTest, TranslationLoaderWithoutATextViewLogsAnError) {
    engine::Log::SetConsole(false);
    // SetUp does not clear the log, and a line left by another test could satisfy the check below.
    engine::Log::ClearRing();
    engine::Runtime runtime;
    auto& loader = runtime.CreateHiddenNode("Bare").AddComponent<TranslationLoader>();
    loader.translationKey = "Hello";
    // Called directly, so the missing view is reported with no dictionary set and no frame run.
    loader.UpdateText();
    EXPECT_TRUE(engine::Log::Contains("TranslationLoader on Bare: no text view"));
}

}  // namespace
}  // namespace Vornak
