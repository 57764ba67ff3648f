#pragma once
// "Main"'s popup layer and status overlay with the screens a test adds, the
// routes registered and the gateways' hooks filled, against the local back
// end on loopback; and the popup as a player answers it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "accounts/AccountsFixture.h"
#include "engine/ui/UiSystem.h"
#include "scenes/PopupScene.h"
#include "scenes/Wiring.h"
#include "shell/core/RouterManager.h"
#include "shell/services/GeneralPopupSingleton.h"

namespace Vornak::SceneTests {

class AuthSceneTest : public AccountsTests::AccountsFixture {
protected:
    void LoadMain(std::function<void(engine::Node& screens)> addScreens) {
        runtime->Scenes().Register("Main", [addScreens](engine::Scene& s) {
            Scenes::BuildPopups(s);
            auto& screens = s.Add("Screens");
            addScreens(screens);
            Scenes::RegisterRoutes(s.Add("RouterManager").AddComponent<RouterManager>(), screens);
            Scenes::FillGatewayHooks();
        });
        runtime->Scenes().Load("Main");
        runtime->Step();
    }
    void Tap(const std::string& path) {
        engine::Node* node = runtime->Find(path);
        ASSERT_NE(node, nullptr) << path;
        std::string error;
        ASSERT_TRUE(engine::ui::TapNode(*node, error)) << path << ": " << error;
        runtime->Step();
    }
    GeneralPopupSingleton& Popup() { return *GeneralPopupSingleton::Instance(); }
    bool PopupSays(const std::string& header) {
        return Popup().isPopupOpen && Popup().headerText->GetText() == header;
    }
    // Taps a button of the open popup once it has opened.
    void AnswerPopup(bool yes) {
        runtime->RunFor(0.4);
        Tap(std::string("PopupCanvas/GeneralPopup/Popup/Buttons/") +
            (yes ? "YesButton" : "NoButton"));
        runtime->RunFor(0.4);
    }
};

}  // namespace Vornak::SceneTests
