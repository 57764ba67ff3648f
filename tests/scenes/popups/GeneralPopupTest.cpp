/*
 * Drives the general popup with taps and simulated time, and checks what it shows, when it closes
 * and which actions run. A request opens at once when nothing is showing; otherwise it waits until
 * the current popup has faded out. The test groups cover that queue, the looks chosen by the
 * request's flags, the lifetime of the yes and no handlers, and the blocking version and offline
 * forms. Time must run between a closing tap and the next check, because closing ends only with
 * the fade.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PopupFixture.h"
#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/ui/Rect.h"

namespace Vornak {
namespace {

using ::testing::ElementsAre;

using GeneralPopupQueue = PopupFixture;

TEST_F(GeneralPopupQueue, TheFirstOfTwoRequestsOpensAtOnceTheSecondAfterTheFirstHasFadedOut) {
    Popup().SetupGeneralPopup("first", {}, "One");
    EXPECT_EQ(Body(), "first") << "set up before the call returns";
    EXPECT_TRUE(Popup().isPopupOpen);
    Popup().SetupGeneralPopup("second", {}, "Two");
    // Waiting alone must not bring up the second request; only closing the first does.
    runtime.RunFor(0.5);
    EXPECT_EQ(Body(), "first");
    EXPECT_FLOAT_EQ(Alpha(), 1);

    TapYes();
    // Half of the 0.2 s fade: the first popup still counts as open and keeps its text.
    runtime.RunFor(0.1);
    EXPECT_EQ(Body(), "first") << "still fading out";
    EXPECT_TRUE(Popup().isPopupOpen);
    Settle();
    EXPECT_EQ(Body(), "second");
    EXPECT_EQ(Header(), "Two");
    runtime.RunFor(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FLOAT_EQ(Popup().popupTransform->localScale.x, 1) << "scaled in";
}

TEST_F(GeneralPopupQueue, AYesActionThatAsksForAnotherPopupWaitsForTheCloseToEnd) {
    std::vector<std::string> said;
    // The inner request is made while "Save?" is still open, so it has to queue. If it were set up
    // at once, the end of the first popup's fade would empty its handlers and "ok" would never be
    // said.
    Popup().SetupGeneralPopup("Save?", [&] {
        said.push_back("yes");
        Popup().SetupGeneralPopup("Saved", [&] { said.push_back("ok"); });
    });
    TapYes();
    EXPECT_THAT(said, ElementsAre("yes"));
    EXPECT_EQ(Body(), "Save?");
    Settle();
    EXPECT_EQ(Body(), "Saved");
    runtime.RunFor(0.4);
    TapYes();
    EXPECT_THAT(said, ElementsAre("yes", "ok")) << "the first yes action ran once";
}

TEST_F(GeneralPopupQueue, ARequestStartedOnACallerWaitsOnlyWhileTheCallerLives) {
    auto& caller = runtime.CreateHiddenNode("Caller").AddComponent<engine::Component>();
    Popup().SetupGeneralPopup("busy");
    // The routine belongs to the component that starts it. Destroying the caller drops the waiting
    // request, so after the yes tap nothing new opens and the old text stays.
    caller.StartRoutine(Popup().SetupGeneralPopupCoroutine("from the caller"));
    engine::Destroy(&caller);
    runtime.Step();
    TapYes();
    Settle();
    EXPECT_FALSE(Popup().isPopupOpen);
    EXPECT_EQ(Body(), "busy");
}

using GeneralPopupForms = PopupFixture;

TEST_F(GeneralPopupForms, FlagsChooseCaptionsColoursTextsAndTheOutsideTap) {
    SetTerms({{"YesPrompt", "YES"},
              {"NoPrompt", "NO"},
              {"ErrorBody", "Something failed"},
              {"ErrorHeader", "Oops"}});
    // One row of the table: the first group of flags goes into the request, and the fields after
    // it are what the popup must then show and do.
    struct Case {
        // Names the row in the failure output.
        const char* form;
        bool isError, hasNo, cantClickOutside, isExpected;
        const char* yesCaption;
        bool noShown;
        const char* body;
        const char* header;
        bool red;
        bool outsideCloses;
    };
    // The error rows show how the flags combine. An error alone replaces the given texts with the
    // error terms, while an expected error keeps them. Either flag turns the texts red and makes
    // the popup ignore the outside tap, even when cantClickOutside is false.
    const Case cases[] = {
        {"message", false, false, false, false, "OK", false, "body", "head", false, true},
        {"modal message", false, false, true, false, "OK", false, "body", "head", false, false},
        {"confirmation", false, true, false, false, "YES", true, "body", "head", false, true},
        {"modal confirmation", false, true, true, false, "YES", true, "body", "head", false, false},
        {"error", true, false, false, false, "OK", false, "SOMETHING FAILED", "OOPS", true, false},
        {"expected error", true, false, false, true, "OK", false, "body", "head", true, false},
        {"expected error, outside allowed", false, false, false, true, "OK", false, "body", "head",
         true, false},
    };
    auto& popup = Popup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        popup.Show({.body = "body",
                    .header = "head",
                    .isErrorPopup = c.isError,
                    .hasNoButton = c.hasNo,
                    .cantClickOutside = c.cantClickOutside,
                    .isErrorExpected = c.isExpected});
        runtime.RunFor(0.4);
        EXPECT_EQ(popup.yesButtonText->GetText(), c.yesCaption);
        if (c.hasNo) {
            EXPECT_EQ(popup.noButtonText->GetText(), "NO");
        }
        EXPECT_EQ(popup.noButtonObj->ActiveSelf(), c.noShown);
        // An offset of zero is the middle; with a no button beside it, the yes button has to be
        // moved off it.
        float yesX = engine::ui::FindRect(popup.yesButton->GetNode())->anchorOffset.x;
        EXPECT_EQ(yesX == 0, !c.noShown) << "alone, the yes button takes the middle";
        EXPECT_EQ(Body(), c.body);
        EXPECT_EQ(Header(), c.header);
        auto colour = c.red ? popup.redErrorColor : popup.grayNormalColor;
        EXPECT_EQ(popup.bodyText->color, colour);
        EXPECT_EQ(popup.headerText->color, colour);

        TapOutside();
        Settle();
        EXPECT_EQ(popup.isPopupOpen, !c.outsideCloses);
        // Forms that ignore the outside tap are closed with yes, so that the next row starts with
        // no popup open.
        if (popup.isPopupOpen) {
            TapYes();
            Settle();
        }
        ASSERT_FALSE(popup.isPopupOpen);
        EXPECT_EQ(popup.bodyText->color, popup.grayNormalColor) << "colours reset on close";
    }
}

// Each row sets one member of the record (two for the no button's action); the
// positional and routine forms given the same values must show and do the same, and the
// member must change something against the plain row.
TEST_F(GeneralPopupForms, EachNamedMemberDoesWhatItsPositionalArgumentDid) {
    std::vector<std::string> said;
    auto& popup = Popup();
    auto closeIfOpen = [&] {
        // A close call on its own only starts the fade, so time is run before the check.
        if (popup.isPopupOpen) popup.CloseGeneralPopup();
        Settle();
        ASSERT_FALSE(popup.isPopupOpen);
    };
    // What the popup shows, then what the yes button does in one showing and
    // the outside tap and the no button in another.
    auto trace = [&](const std::function<void()>& open) {
        // The list is shared by all traces, so it is emptied before each one.
        said.clear();
        open();
        runtime.RunFor(0.4);
        // Taken from the first showing and used again in the second, which opens the same request.
        bool twoButtons = popup.noButtonObj->ActiveSelf();
        std::vector<std::string> t = {
            Body(),
            Header(),
            popup.yesButtonText->GetText(),
            twoButtons ? "two buttons" : "one button",
            popup.bodyText->color == popup.redErrorColor ? "red" : "grey",
        };
        TapYes();
        Settle();
        t.push_back(popup.isPopupOpen ? "yes kept it" : "yes closed it");
        closeIfOpen();
        open();
        runtime.RunFor(0.4);
        TapOutside();
        Settle();
        t.push_back(popup.isPopupOpen ? "outside kept it" : "outside closed it");
        // The no button can be tried only if the outside tap left the popup open, so this step
        // needs both a no button and a request that resists the outside tap.
        if (popup.isPopupOpen && twoButtons) {
            TapNo();
            Settle();
            t.push_back(popup.isPopupOpen ? "no kept it" : "no closed it");
        }
        closeIfOpen();
        t.insert(t.end(), said.begin(), said.end());
        return t;
    };
    auto yes = [&] { said.push_back("yes action"); };
    // A given no action takes over the closing, so it has to close the popup itself.
    auto no = [&] {
        said.push_back("no action");
        GeneralPopupSingleton::Instance()->CloseGeneralPopup();
    };
    const PopupRequest plain{.body = "body", .header = "head"};
    // Copies the plain request and changes the copy, so each row differs from plain only in what
    // its change sets.
    auto with = [&](auto change) {
        PopupRequest r = plain;
        change(r);
        return r;
    };
    const std::pair<const char*, PopupRequest> rows[] = {
        {"plain", plain},
        {"yesAction", with([&](PopupRequest& r) { r.yesAction = yes; })},
        {"noAction", with([&](PopupRequest& r) { r.noAction = no; })},
        {"isErrorPopup", with([](PopupRequest& r) { r.isErrorPopup = true; })},
        {"hasNoButton", with([](PopupRequest& r) { r.hasNoButton = true; })},
        {"cantClickOutside", with([](PopupRequest& r) { r.cantClickOutside = true; })},
        {"isErrorExpected", with([](PopupRequest& r) { r.isErrorExpected = true; })},
        {"noAction on the no button", with([&](PopupRequest& r) {
             // Without cantClickOutside the outside tap would run the action and close the popup
             // first, and the no button would not be pressed.
             r.noAction = no;
             r.hasNoButton = r.cantClickOutside = true;
         })},
        {"body and header", with([](PopupRequest& r) {
             r.body = "other body";
             r.header = "other head";
         })},
    };
    std::vector<std::string> plainTrace;
    for (const auto& [name, request] : rows) {
        SCOPED_TRACE(name);
        // The record form is the reference; the three other ways to open the popup must give the
        // same trace.
        auto named = trace([&] { popup.Show(request); });
        auto positional = trace([&] {
            popup.SetupGeneralPopup(request.body, request.yesAction, request.header,
                                    request.noAction, request.isErrorPopup, request.hasNoButton,
                                    request.cantClickOutside, request.isErrorExpected);
        });
        EXPECT_EQ(named, positional);
        EXPECT_EQ(trace([&] { popup.StartRoutine(popup.ShowRoutine(request)); }), named);
        EXPECT_EQ(trace([&] {
                      popup.StartRoutine(popup.SetupGeneralPopupCoroutine(
                          request.body, request.yesAction, request.header, request.noAction,
                          request.isErrorPopup, request.hasNoButton, request.cantClickOutside,
                          request.isErrorExpected));
                  }),
                  named)
            << "the routine forms";
        // The plain row has to stay first: its trace is the one the later rows must differ from.
        if (plainTrace.empty())
            plainTrace = named;
        else
            EXPECT_NE(named, plainTrace) << "the member changed nothing";
    }
}

TEST_F(GeneralPopupForms, AnErrorFormWithoutTheErrorTermsShowsTheBuiltInEnglishTexts) {
    // The given texts are passed over because the error is not marked as expected.
    Popup().Show({.body = "ignored", .header = "ignored", .isErrorPopup = true});
    EXPECT_EQ(Header(), "OOH! NEAR MISS!");
    EXPECT_EQ(Body(),
              "AN ERROR OCCURRED WHILE TRYING TO CONNECT WITH THE SERVER. PLEASE TRY AGAIN LATER.");
}

TEST_F(GeneralPopupForms, AnErrorBodyWithoutItsHeaderTermShowsTheHeaderTermInCapitals) {
    // With the body term present the built-in pair is not used, so the missing header shows its
    // own key. The small i letters matter: Turkish rules would turn them into dotted capitals.
    SetTerms({{"ErrorBody", "istanbul is down"}});
    Popup().Show({.isErrorPopup = true});
    EXPECT_EQ(Body(), "ISTANBUL IS DOWN") << "invariant capitals: a plain I";
    EXPECT_EQ(Header(), "ERRORHEADER");
}

using GeneralPopupHandlers = PopupFixture;

TEST_F(GeneralPopupHandlers, AnEarlierNoActionNeverRunsForALaterPopup) {
    int noCalls = 0;
    auto& popup = Popup();
    popup.Show({.body = "Leave?",
                .noAction =
                    [&] {
                        ++noCalls;
                        GeneralPopupSingleton::Instance()->CloseGeneralPopup();
                    },
                .hasNoButton = true});
    TapNo();
    EXPECT_EQ(noCalls, 1);
    Settle();
    EXPECT_FALSE(popup.isPopupOpen);
    // Both handler lists are empty once the fade has ended, which is what keeps this no action
    // away from the next popup.
    EXPECT_EQ(popup.Yes.Count(), 0u);
    EXPECT_EQ(popup.No.Count(), 0u);

    popup.Show({.body = "Next", .hasNoButton = true});
    TapNo();
    Settle();
    EXPECT_FALSE(popup.isPopupOpen) << "no closes the popup by itself";
    popup.SetupGeneralPopup("Last");
    // The outside tap takes the same way as no, so a leftover no action would be counted here.
    TapOutside();
    Settle();
    EXPECT_EQ(noCalls, 1);
    EXPECT_FALSE(popup.isPopupOpen);
}

TEST_F(GeneralPopupHandlers, AGivenNoActionRunsOnTheOutsideTapAndKeepsThePopupUntilItCloses) {
    int noCalls = 0;
    // This action does not close the popup, so the tap runs it and the popup stays open.
    Popup().Show({.body = "Sure?", .noAction = [&] { ++noCalls; }, .hasNoButton = true});
    TapOutside();
    Settle();
    EXPECT_EQ(noCalls, 1);
    EXPECT_TRUE(Popup().isPopupOpen);
}

using GeneralPopupBlocking = PopupFixture;

TEST_F(GeneralPopupBlocking, TheForcedUpdateFormCannotBeClosedAndItsYesOpensTheStorePage) {
    auto& popup = Popup();
    popup.SetupVersionPopup();
    EXPECT_EQ(Header(), "NOVA VERSÃO DISPONÍVEL");
    EXPECT_EQ(Body(), "POR FAVOR, BAIXE A VERSÃO MAIS RECENTE DO APP PARA CONTINUAR");
    EXPECT_EQ(popup.yesButtonText->GetText(), "ATUALIZAR");
    EXPECT_FALSE(popup.noButtonObj->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 1) << "shown at once";

    // The close call and the outside tap have no effect on the version form.
    popup.CloseGeneralPopup();
    TapOutside();
    Settle();
    EXPECT_FLOAT_EQ(Alpha(), 1);
    TapYes();
    // A second yes opens the page again, because the first neither closes the form nor uses up its
    // handler.
    TapYes();
    Settle();
    EXPECT_THAT(urls->Opened(), ElementsAre(popup.storePageUrl, popup.storePageUrl));
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(GeneralPopupBlocking, RequestsMadeWhileABlockingFormShowsWaitAndNeverRewriteIt) {
    auto& popup = Popup();
    popup.SetupVersionPopup();
    int yesCalls = 0;
    popup.Show({.body = "Later",
                .yesAction = [&] { ++yesCalls; },
                .header = "Header",
                .noAction = [&] {},
                .hasNoButton = true});
    // The offline form is a blocking one too, yet it does not replace the version form already
    // showing.
    popup.SetupOfflinePopup();
    runtime.RunFor(2);
    EXPECT_EQ(Header(), "NOVA VERSÃO DISPONÍVEL");
    EXPECT_EQ(popup.yesButtonText->GetText(), "ATUALIZAR");
    EXPECT_FALSE(popup.noButtonObj->ActiveSelf());
    // The tap must reach the version form's own action: one page opened and no call of the waiting
    // request's yes action.
    TapYes();
    EXPECT_EQ(yesCalls, 0);
    EXPECT_EQ(urls->Opened().size(), 1u);
}

// Closing is a 0.2 s fade whose end empties the handlers; a blocking form
// shown meanwhile must survive it.
TEST_F(GeneralPopupBlocking, ABlockingFormShownDuringAFadeOutStaysVisibleAndAnswers) {
    auto& popup = Popup();
    popup.SetupGeneralPopup("bye");
    runtime.RunFor(0.4);
    popup.CloseGeneralPopup();
    // About 0.15 s of the fade is left when the version form comes up. The second run below passes
    // the moment at which that fade would have hidden the popup and emptied its handlers.
    runtime.RunFor(0.05);
    popup.SetupVersionPopup();
    runtime.RunFor(1);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FLOAT_EQ(popup.popupTransform->localScale.x, 1);
    EXPECT_EQ(popup.yesButtonText->GetText(), "ATUALIZAR");
    TapYes();
    EXPECT_EQ(urls->Opened().size(), 1u);
}

TEST_F(GeneralPopupBlocking, TheOfflineFormReloadsTheScene) {
    // The yes tap reloads the scene, so this pointer must not be used after the step below; the
    // popup is fetched again from the singleton.
    auto* before = &Popup();
    before->SetupOfflinePopup();
    EXPECT_EQ(Header(), "OFFLINE");
    EXPECT_EQ(Body(), "O Vornak encontra-se offline - por favor tente mais tarde.");
    EXPECT_EQ(before->yesButtonText->GetText(), "RECARREGAR");
    TapYes();
    runtime.Step();
    auto* after = GeneralPopupSingleton::Instance();
    ASSERT_NE(after, nullptr);
    // The reloaded popup starts hidden and does not inherit the block of the offline form.
    EXPECT_FALSE(after->dontClosePopup);
    EXPECT_FLOAT_EQ(after->generalPopupGroup->alpha, 0);
}

}  // namespace
}  // namespace Vornak
