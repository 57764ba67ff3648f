/*
 * Puts the name, password and email validators through the edits a player can make. Type raises a
 * field's events; the validator then finishes, asks for a message popup through ShowPopup, or
 * opens the shared ValidatorView for a password. PopupOk and Answer play the player's reply, and
 * the results collect in the fixture's vectors, which the table tests clear for each row. The view
 * opens and closes over time, so Settle has to run before its state is read or a button is
 * pressed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountsFixture.h"
#include "accounts/FieldValidators.h"
#include "accounts/ValidatorView.h"

namespace Vornak::AccountsTests {
namespace {

namespace ui = engine::ui;

// All validators of a test share one view, while each table row makes its own validator and field.
// A row must leave the view closed, because a view that is open ignores the next Show.
class FieldValidatorsTest : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        popupNode = &runtime->CreateHiddenNode("Validator");
        view = &popupNode->AddComponent<ValidatorView>();
        view->_canvas = engine::Ref(&popupNode->AddComponent<ui::Group>());
        view->_content = engine::Ref(&popupNode->AddChild("Content"));
        engine::Node& confirm = popupNode->AddChild("Confirm");
        view->_confirmationButton = engine::Ref(&confirm.AddComponent<ui::Button>());
        view->_confirmationLabel = engine::Ref(&confirm.AddComponent<ui::Text>());
        view->ValidatorTitle = engine::Ref(&popupNode->AddChild("Title").AddComponent<ui::Text>());
        view->ValidatorInstruction =
            engine::Ref(&popupNode->AddChild("Instruction").AddComponent<ui::Text>());
        // The view calls this for each entry it has to show. The new field belongs to a node under
        // the given parent, so it disappears together with that node.
        view->_validatorField = [](engine::Node& parent) -> ValidatorFieldView& {
            engine::Node& node = parent.AddChild("Field");
            auto& field = node.AddComponent<ValidatorFieldView>();
            field._inputField = engine::Ref(&node.AddComponent<ui::InputField>());
            return field;
        };
        runtime->Step();
    }

    ui::InputField& NewField(const char* name) {
        return runtime->CreateHiddenNode(name).AddComponent<ui::InputField>();
    }

    template <class V>
    void Attach(V& validator, ui::InputField& field) {
        validator.Field = engine::Ref(&field);
        // Requests are only stored, so a test can read the body and decide when, or whether, to
        // press OK.
        validator.ShowPopup = [this](PopupRequest request) {
            popups.push_back(std::move(request));
        };
        // Comes after Field is set, since this is where the validator connects to the field's
        // events.
        validator.SetValidationEvents();
        validator.OnFinish.Add([this](const std::string& text) { finished.push_back(text); });
    }

    // Typed text, then the end of the edit, as the field raises them.
    static void Type(ui::InputField& field, const std::string& text) {
        // The text is set silently and both events are raised by hand, so each is raised once and
        // in a known order.
        field.SetTextWithoutNotify(text);
        field.onValueChanged.Invoke(text);
        field.onEndEdit.Invoke(text);
    }

    void Settle() {
        // The condition is never true, so this runs the full 1.2 s, enough for the view to finish
        // opening or closing.
        RunUntil([] { return false; }, 1.2);
    }

    void PopupOk() {
        ASSERT_FALSE(popups.empty());
        // A copy, because the action may ask for another popup, and the push_back could then move
        // the stored request while it is running.
        PopupRequest request = popups.back();
        if (request.yesAction) request.yesAction();
    }

    // The popup's first field typed, then a button.
    void Answer(const std::string& text, bool confirmed = true) {
        // The view may still be opening after the edit, and the checks below need it active with
        // its fields built.
        Settle();
        ASSERT_TRUE(view->IsActive());
        ASSERT_FALSE(view->Fields().empty());
        view->Fields().front()->GetCurrentField()->SetText(text);
        view->OnValidatorExit(confirmed);
        Settle();
    }

    engine::Node* popupNode = nullptr;
    ValidatorView* view = nullptr;
    std::vector<PopupRequest> popups;
    std::vector<std::string> finished;
    bool passwordSet = true;
    std::vector<std::string> storedPasswords;
    std::vector<std::string> checkedPasswords;
    bool checkAnswer = true;

    // The lambdas read passwordSet and checkAnswer when they are called, so changing those members
    // also affects a validator that is already attached. The password check answers within the
    // call, with no wait in between.
    ProfileFormLink Form() {
        return {[this] { return passwordSet; },
                [this](const std::string& password, std::function<void(bool)> done) {
                    checkedPasswords.push_back(password);
                    done(checkAnswer);
                },
                [this](const std::string& password) { storedPasswords.push_back(password); }};
    }
};

TEST_F(FieldValidatorsTest, NameIsValidFromOneCharacter) {
    NameField name;
    ui::InputField& field = NewField("Name");
    Attach(name, field);
    Type(field, "");
    EXPECT_FALSE(name.IsFieldValid());
    Type(field, "K");
    EXPECT_TRUE(name.IsFieldValid());
    // An empty edit finishes as well, although the field is not valid, so the form gets to hear
    // that the text was removed.
    EXPECT_EQ(finished, (std::vector<std::string>{"", "K"}));
    // The second argument decides whether the field can be edited; false leaves it filled in but
    // locked.
    name.OnInit.Invoke("Kim", false);
    EXPECT_EQ(field.GetText(), "Kim");
    EXPECT_FALSE(field.interactable);
}

TEST_F(FieldValidatorsTest, PasswordEndOfEditTable) {
    // The limit lies between seven and eight characters. Empty text does not count as too short:
    // it finishes at once without a popup and marks the password as not updated. Seven characters
    // finish only after the popup is answered, eight at once and before the confirmation.
    struct Case {
        const char* what;
        std::string typed;
        bool smallPopup;
        bool confirmPopup;
        std::vector<std::string> finishedAtOnce;
    } cases[] = {
        {"empty", "", false, false, {""}},
        {"seven", "1234567", true, false, {}},
        {"eight", "12345678", false, true, {"12345678"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        popups.clear();
        finished.clear();
        PasswordFieldValidator password;
        password.PopupValidator = engine::Ref(view);
        password.Form = Form();
        // Starts as true so that the rows which must clear it can show that they did.
        password.UpdatedPassword = true;
        ui::InputField& field = NewField("Password");
        Attach(password, field);
        Type(field, c.typed);
        EXPECT_EQ(!popups.empty(), c.smallPopup);
        if (c.smallPopup)
            EXPECT_EQ(popups.back().body, LanguageManager::GetTranslation("SmallPasswordBody"));
        // The confirmation appears in the view and not in popups, and counts as active only after
        // it has had time to open.
        Settle();
        EXPECT_EQ(view->IsActive(), c.confirmPopup);
        EXPECT_EQ(finished, c.finishedAtOnce);
        if (c.typed.empty()) EXPECT_FALSE(password.UpdatedPassword);
        if (c.smallPopup) {
            // A second end of edit while the popup is open is ignored.
            field.onEndEdit.Invoke(c.typed);
            EXPECT_EQ(popups.size(), 1u);
            PopupOk();
            // OK on the message empties the field and then finishes with the empty text.
            EXPECT_EQ(field.GetText(), "");
            EXPECT_FALSE(password.UpdatedPassword);
            EXPECT_EQ(finished, (std::vector<std::string>{""}));
            EXPECT_FALSE(password.PasswordEdited());
        }
        // Only the row with eight characters gets here. The view outlives this row's validator, so
        // it is closed while the validator still exists.
        if (view->IsActive()) {
            view->OnValidatorExit(false);
            Settle();
        }
    }
}

TEST_F(FieldValidatorsTest, PasswordConfirmationOutcomes) {
    // Cancelling and a wrong entry end differently. A wrong entry empties the field, shows a popup
    // and stores nothing. Cancelling shows no popup and stores one empty password; the field then
    // keeps "12345678" and stays valid if the player already has a password, and is emptied and
    // invalid otherwise.
    struct Case {
        const char* what;
        std::string entry;
        bool cancel;
        bool hasPassword;
        bool isValid;
        bool updated;
        std::string fieldAfter;
        bool invalidPopup;
        std::vector<std::string> stored;
    } cases[] = {
        {"equal", "12345678", false, true, true, true, "12345678", false, {}},
        {"different", "87654321", false, true, false, false, "", true, {}},
        // A typed "exit" is an entry like any other.
        {"typed exit", "exit", false, true, false, false, "", true, {}},
        {"cancel with a password", "", true, true, true, false, "12345678", false, {""}},
        {"cancel without one", "", true, false, false, false, "", false, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        popups.clear();
        finished.clear();
        storedPasswords.clear();
        passwordSet = c.hasPassword;
        PasswordFieldValidator password;
        password.PopupValidator = engine::Ref(view);
        password.Form = Form();
        ui::InputField& field = NewField("Password");
        Attach(password, field);
        Type(field, "12345678");
        if (c.cancel) {
            Settle();
            view->OnValidatorExit(false);
            Settle();
        } else {
            Answer(c.entry);
        }
        EXPECT_EQ(!popups.empty(), c.invalidPopup);
        if (c.invalidPopup) {
            EXPECT_EQ(popups.back().body, LanguageManager::GetTranslation("InvalidPasswordBody"));
            PopupOk();
            Settle();
            // Only the last entry is checked, because the eight characters were already reported
            // when the edit ended, before the confirmation was answered.
            EXPECT_EQ(finished.back(), "");
        }
        EXPECT_FALSE(view->IsActive());
        EXPECT_EQ(password.UpdatedPassword, c.updated);
        EXPECT_EQ(password.IsValid, c.isValid);
        EXPECT_EQ(field.GetText(), c.fieldAfter);
        EXPECT_EQ(storedPasswords, c.stored);
    }
}

TEST_F(FieldValidatorsTest, TheFormHearsOnlyAnAcceptedAddress) {
    struct Case {
        const char* what;
        std::string typed;
        bool confirmed;
        bool hasPassword;
        int answer;  // 0: none, 1: right password, 2: wrong password, 3: cancel
        bool isValid;
        std::string fieldAfter;
        std::vector<std::string> finishedWith;
    } cases[] = {
        {"unconfirmed", "new@x.com", false, true, 0, true, "new@x.com", {"new@x.com"}},
        {"same address", "old@x.com", true, true, 0, true, "old@x.com", {"old@x.com"}},
        {"right password", "new@x.com", true, true, 1, true, "new@x.com", {"new@x.com"}},
        {"wrong password", "new@x.com", true, true, 2, false, "old@x.com", {}},
        {"cancelled", "new@x.com", true, true, 3, false, "old@x.com", {}},
        {"no password", "new@x.com", true, false, 0, false, "new@x.com", {}},
        {"invalid", "new@x", false, true, 0, false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        popups.clear();
        finished.clear();
        passwordSet = c.hasPassword;
        // The form's answer decides and not the entry: the rows for the right and the wrong
        // password both type "secret-pass".
        checkAnswer = c.answer == 1;
        EmailField email;
        email.PopupValidator = engine::Ref(view);
        email.Form = Form();
        // Stands for the address on record, which the validator compares with the typed one and
        // puts back after a refusal.
        email.CurrentEmail = [] { return std::string("old@x.com"); };
        email.EmailConfirmed = [&c] { return c.confirmed; };
        ui::InputField& field = NewField("Email");
        Attach(email, field);
        Type(field, c.typed);
        if (c.answer == 1 || c.answer == 2) Answer("secret-pass");
        if (c.answer == 3) Answer("", false);
        if (c.answer == 2) {
            ASSERT_FALSE(popups.empty());
            EXPECT_EQ(popups.back().body, LanguageManager::GetTranslation("InvalidPasswordBody"));
            PopupOk();
            Settle();
        }
        if (c.typed == "new@x") {
            // Exactly one popup, although typing raised both the change and the end of the edit.
            ASSERT_EQ(popups.size(), 1u);
            EXPECT_EQ(popups.back().body, LanguageManager::GetTranslation("InvalidEmailBody"));
            PopupOk();
        }
        EXPECT_FALSE(view->IsActive());
        EXPECT_EQ(email.IsValid, c.isValid);
        EXPECT_EQ(field.GetText(), c.fieldAfter);
        EXPECT_EQ(finished, c.finishedWith);
    }
}

TEST_F(FieldValidatorsTest, PopupShowsOneModelAndReportsItsButtons) {
    std::vector<ValidatorResult> results;
    auto model = [&](const char* title) {
        Validator::Models::ValidatorModel m;
        m._validatorTitle = title;
        m.ContentToVerify.push_back({"Password", ui::ContentType::Password});
        // The handler receives the result together with a close function, and it has to call close
        // itself for the view to go away.
        m.OnFinish->Add([&](const ValidatorResult& r, const std::function<void()>& close) {
            results.push_back(r);
            close();
        });
        return m;
    };
    view->Show(model("ConfirmePasswordTitle"));
    view->Show(model("ValidatePasswordTitle"));  // ignored while open
    Settle();
    ASSERT_EQ(view->Fields().size(), 1u);
    // Still the first title, so the second Show did not replace the open model.
    EXPECT_EQ(view->ValidatorTitle->GetText(),
              LanguageManager::GetTranslation("ConfirmePasswordTitle"));
    ui::InputField* field = view->Fields().front()->GetCurrentField();
    EXPECT_EQ(field->contentType, ui::ContentType::Password);
    // An empty field locks the confirm button; typing unlocks it, which is checked after the view
    // has had time to react.
    EXPECT_FALSE(view->_confirmationButton->interactable);
    field->SetText("typed");
    Settle();
    EXPECT_TRUE(view->_confirmationButton->interactable);

    view->OnValidatorExit(true);
    Settle();
    // One result and a closed view: the model ignored earlier was not kept for later either.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].cancelled);
    EXPECT_EQ(results[0].text, "typed");
    EXPECT_FALSE(view->IsActive());
    EXPECT_EQ(view->_content->ChildCount(), 0u);  // the field views are gone

    // A closed view can be shown again. This time no text is entered, and leaving without
    // confirming is reported as cancelled.
    view->Show(model("ValidatePasswordTitle"));
    Settle();
    view->OnValidatorExit(false);
    Settle();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[1].cancelled);
}

}  // namespace
}  // namespace Vornak::AccountsTests
