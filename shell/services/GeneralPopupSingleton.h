#pragma once
// The one general dialog: messages, confirmations and errors, one at a time.
// A request made while a popup is open or fading out waits (tested at the end
// of every frame) and opens once it has closed; with no popup open it is set
// up before the call returns. Callers pass texts already translated; the
// error form shows the terms "ErrorBody" and "ErrorHeader" instead.
//
// The yes button runs the Yes handlers, then closes the popup (the scene binds
// that). A given noAction runs on the no button and the outside tap, and must
// close the popup itself; a caller that wants "no" to just close gives none.
//
// The two blocking forms (forced update, offline) show at once and stay: from
// then on nothing closes or rewrites the popup, and every request waits until
// the scene is loaded again. Main thread only.
#include <functional>
#include <string>

#include "backend/support/Singleton.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Color.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace Vornak {

// A general popup request by name, in the positional form's order so that
// designated initializers read like it:
//     popup->Show({.body = text, .yesAction = done, .cantClickOutside = true});
struct PopupRequest {
    std::string body;
    std::function<void()> yesAction;
    std::string header;
    // When given, runs on the no button and the outside tap and must close the popup.
    std::function<void()> noAction;
    // Shows the error terms instead of `body` and `header`.
    bool isErrorPopup = false;
    // Two buttons, "YesPrompt" and "NoPrompt", instead of one "OK".
    bool hasNoButton = false;
    bool cantClickOutside = false;
    // The caller's texts in the error colour; the outside tap does nothing.
    bool isErrorExpected = false;
};

class GeneralPopupSingleton : public Singleton<GeneralPopupSingleton, WhenMissing::SceneOnly> {
public:
    using Callback = std::function<void()>;

    // Run by the yes button; cleared once the popup has closed.
    engine::Event<> Yes{"GeneralPopup.Yes"};
    // Run by the no button and the outside tap when the caller gave a noAction.
    engine::Event<> No{"GeneralPopup.No"};

    // Scene references.
    engine::Ref<engine::ui::Rect> popupTransform;
    engine::Ref<engine::ui::Text> headerText, bodyText, yesButtonText, noButtonText;
    engine::Ref<engine::ui::Button> yesButton, noButton, fadeButton;
    engine::Ref<engine::Node> noButtonObj;
    engine::Ref<engine::ui::Group> generalPopupGroup;
    engine::ui::Color grayNormalColor{0.25f, 0.25f, 0.28f, 1};
    engine::ui::Color redErrorColor{0.80f, 0.12f, 0.12f, 1};
    // The app's store page, opened by the forced-update form.
    std::string storePageUrl;

    // Shown or still fading out.
    bool isPopupOpen = false;
    // A blocking form is shown; never cleared.
    bool dontClosePopup = false;

    static constexpr double kFadeSeconds = 0.2;
    static constexpr double kJumpSeconds = 0.3;
    static constexpr float kClosedScale = 0.6f;

    void Show(PopupRequest request);
    // The request as a routine, for callers that start it on their own
    // component: it waits and runs only while that component is active.
    engine::Routine ShowRoutine(PopupRequest request);

    // The positional forms of Show and ShowRoutine.
    void SetupGeneralPopup(std::string body, Callback yesAction = {}, std::string header = "",
                           Callback noAction = {}, bool isErrorPopup = false,
                           bool hasNoButton = false, bool cantClickOutside = false,
                           bool isErrorExpected = false);
    engine::Routine SetupGeneralPopupCoroutine(std::string body, Callback yesAction = {},
                                               std::string header = "", Callback noAction = {},
                                               bool isErrorPopup = false, bool hasNoButton = false,
                                               bool cantClickOutside = false,
                                               bool isErrorExpected = false);
    // Ignored while a blocking form shows, and while closed or already closing.
    void CloseGeneralPopup();

    void OnYesClick();
    void OnNoClick();
    void MakePopupJump();

    void SetupVersionPopup();
    void SetupOfflinePopup();
    void ReloadScene();

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    static engine::Routine Run(engine::Ref<GeneralPopupSingleton> self, PopupRequest request);
    void Open(PopupRequest& request);
    void SetTexts(const PopupRequest& request);
    void ShowBlockingForm(std::string body, std::string header, std::string yesCaption,
                          Callback action);
    void StopAnimations();
    void SetBlocking(bool blocking);
    void ShowNoButton(bool shown);

    bool closing_ = false;
};

}  // namespace Vornak
