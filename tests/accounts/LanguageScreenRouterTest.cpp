/*
 * Drives the language screen's router and renderer in a scene built by hand, with a fake session
 * in place of guest creation. SetUp registers a scene whose builder wires the components, loads it
 * and steps once, so the test bodies find them ready. The tests enter with a list of languages,
 * move the dropdown or call the renderer's handlers, then run the clock to watch the fades. The
 * stored choice is the shared state: the router's effect is read from the preferences, and the
 * fake session reads the same key, which shows whether the language was stored before the guest
 * was made.
 */
#include "accounts/LanguageScreenRouter.h"

#include <gtest/gtest.h>

#include "AccountsFixture.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Dropdown.h"
#include "shell/core/Faces.h"
#include "shell/core/RouteParameters.h"

namespace Vornak {
namespace {

namespace ui = engine::ui;
using AccountsTests::AccountsFixture;

// Records what the guest creation was asked, and the language stored by then.
class FakeSession : public SessionFace {
public:
    Api::Registration::RegistrationPackage GenerateGuest() override {
        ++generated;
        return {};
    }
    engine::Routine CreateNewUser(engine::Component& on,
                                  Api::Registration::RegistrationPackage) override {
        // Both values are captured during the call itself, not when the returned routine is run,
        // so a language stored after this point would not show up in them.
        host = &on;
        languageAtCreation = engine::Preferences::Current()->GetString("language", "<none>");
        return Idle();
    }
    void SaveAuthenticatedDashboard(std::shared_ptr<Entities::Dashboard>) override {}

    int generated = 0;
    engine::Component* host = nullptr;
    std::string languageAtCreation;

private:
    // The co_return sits in this helper so that CreateNewUser stays a plain function whose
    // assignments run at once.
    static engine::Routine Idle() { co_return; }
};

// The display name and the stored code differ on purpose: the dropdown must show EnglishName while
// the preference must hold Name.
LanguagePtr Lang(const std::string& name, const std::string& englishName) {
    auto language = std::make_shared<Qel::Localization::Language>();
    language->Name = name;
    language->EnglishName = englishName;
    return language;
}

class LanguageScreenRouterTest : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        // Each term reads differently in the two languages, so a label left in English cannot pass
        // for a translated one.
        TestTerms::Set({{"Language", {{"en", "Language"}, {"pt-BR", "Idioma"}}},
                        {"Proceed", {{"en", "Proceed"}, {"pt-BR", "Continuar"}}}});
        AppState::Get().faces.session = [this] { return &session; };
        runtime->Scenes().Register("S", [this](engine::Scene& s) {
            engine::Node& node = s.Add("Language");
            router = &node.AddComponent<LanguageScreenRouter>();
            screen = &node.AddComponent<ui::Group>();
            // Both groups start at alpha 0 and the button starts inactive and not interactable, so
            // the later checks for the opposite prove that the code under test changed them.
            screen->alpha = 0;
            renderer = &node.AddChild("Renderer").AddComponent<LanguageRenderer>();
            router->LanguageRenderer = renderer;
            renderer->LanguageDropdown = &node.AddChild("Dropdown").AddComponent<ui::Dropdown>();
            renderer->LanguageText = &node.AddChild("Title").AddComponent<ui::Text>();
            engine::Node& button = node.AddChild("Submit");
            renderer->SubmitButton = &button.AddComponent<ui::Button>();
            submitGroup = &button.AddComponent<ui::Group>();
            submitGroup->alpha = 0;
            renderer->SubmitButton->interactable = false;
            renderer->LanguageContinueText = &button.AddChild("Label").AddComponent<ui::Text>();
            button.SetActive(false);
        });
        runtime->Scenes().Load("S");
        runtime->Step();
    }

    void EnterWith(std::vector<LanguagePtr> languages) {
        auto parameters = std::make_shared<LanguageScreenParameters>();
        parameters->Languages = std::move(languages);
        router->Enter(parameters);
    }
    ui::Dropdown& Dropdown() { return *renderer->LanguageDropdown; }
    ui::Button& Submit() { return *renderer->SubmitButton; }

    FakeSession session;
    LanguageScreenRouter* router = nullptr;
    LanguageRenderer* renderer = nullptr;
    ui::Group* screen = nullptr;
    ui::Group* submitGroup = nullptr;
};

TEST_F(LanguageScreenRouterTest, ChoosingStoresTheLanguageShowsItsTextsAndRevealsTheButton) {
    EnterWith({Lang("en", "English"), Lang("pt-BR", "Portuguese")});
    ASSERT_EQ(Dropdown().Options().size(), 2u);
    EXPECT_EQ(Dropdown().Options()[1].text, "Portuguese");
    EXPECT_EQ(prefs->GetString("language", ""), "en") << "the first language is the choice at once";

    Dropdown().SetValue(1);
    EXPECT_EQ(prefs->GetString("language", ""), "pt-BR");
    EXPECT_TRUE(engine::Log::Contains("Set language to: pt-BR"));
    EXPECT_EQ(renderer->LanguageText->GetText(), "Idioma");
    EXPECT_EQ(renderer->LanguageContinueText->GetText(), "Continuar");
    EXPECT_TRUE(Submit().GetNode().ActiveSelf());
    EXPECT_FALSE(Submit().interactable) << "only once the fade has ended";

    // The bounds are loose so that the exact step length does not matter. After 0.5 s the alpha
    // must lie between 0.2 and 0.8, and after 1.1 s in all it must have reached 1.
    runtime->RunFor(0.5);
    EXPECT_GT(submitGroup->alpha, 0.2f);
    EXPECT_LT(submitGroup->alpha, 0.8f);
    EXPECT_FALSE(Submit().interactable);
    runtime->RunFor(0.6);
    EXPECT_FLOAT_EQ(submitGroup->alpha, 1);
    EXPECT_TRUE(Submit().interactable);
    EXPECT_FLOAT_EQ(screen->alpha, 1);
    EXPECT_TRUE(screen->interactable);
}

TEST_F(LanguageScreenRouterTest, SubmitCreatesTheGuestOnTheRendererInTheStoredLanguage) {
    EnterWith({Lang("en", "English"), Lang("pt-BR", "Portuguese")});
    Dropdown().SetValue(1);
    runtime->RunFor(1.1);

    // The handlers are called directly, in the order submit and then hide, after 1.1 s has let the
    // button finish its fade and become interactable.
    renderer->SubmitLanguage();
    renderer->HideSubmitButton();
    EXPECT_EQ(session.generated, 1);
    EXPECT_EQ(session.host, renderer);
    EXPECT_EQ(session.languageAtCreation, "pt-BR");
    EXPECT_FALSE(Submit().interactable) << "no second guest from a second tap";
    // Interaction ends at once, but the node may stay active while it fades, so its state is
    // checked only after 0.3 s.
    runtime->RunFor(0.3);
    EXPECT_FALSE(Submit().GetNode().ActiveSelf());
}

TEST_F(LanguageScreenRouterTest, AnEntryWithoutAListShowsTheLastOneAgain) {
    EnterWith({Lang("en", "English"), Lang("pt-BR", "Portuguese")});
    router->Leave([] {});
    runtime->RunFor(0.6);
    // With null parameters the options can only come from the list given at the first entry.
    router->Enter(nullptr);
    ASSERT_EQ(Dropdown().Options().size(), 2u);
    EXPECT_EQ(Dropdown().Options()[0].text, "English");
    Dropdown().SetValue(1);
    EXPECT_EQ(prefs->GetString("language", ""), "pt-BR") << "one listener, however many entries";
    // Two entries have happened by now, so a listener added on each entry would log this line
    // twice.
    EXPECT_EQ(engine::Log::Count("Set language to: pt-BR"), 1u);
}

TEST_F(LanguageScreenRouterTest, LeaveLetsTheNextScreenInAtOnceAndFadesOut) {
    EnterWith({Lang("en", "English")});
    runtime->RunFor(0.6);
    bool left = false;
    router->Leave([&] { left = true; });
    // The clock has not moved since Leave was called, so the callback must have run inside it.
    EXPECT_TRUE(left);
    EXPECT_TRUE(screen->interactable) << "until the fade ends";
    runtime->RunFor(0.6);
    EXPECT_FLOAT_EQ(screen->alpha, 0);
    EXPECT_FALSE(screen->interactable);
}

}  // namespace
}  // namespace Vornak
