#pragma once
// The popup layer of "Main" alone, on the manual clock, with terms in English,
// a recording URL opener and recording audio.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/PreferencesMemory.h"
#include "engine/Runtime.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/devices/Services.h"
#include "engine/devices/UrlOpener.h"
#include "engine/ui/UiSystem.h"
#include "scenes/PopupScene.h"
#include "shell/core/AppState.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/TestTerms.h"

namespace Vornak {

class PopupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::ClearRing();
        AppState::Reset();
        prefs = std::make_shared<engine::PreferencesMemory>();
        prefs->SetString(LanguageManager::kLanguageKey, "en");
        engine::Preferences::SetCurrent(prefs);
        urls = std::make_shared<engine::RecordingUrlOpener>();
        engine::Services::SetUrlOpener(urls);
        audio = std::make_shared<engine::RecordingAudio>();
        engine::Services::SetAudio(audio);
        SetTerms({{"YesPrompt", "YES"}, {"NoPrompt", "NO"}});
        runtime.Scenes().Register("Main", [](engine::Scene& s) { Scenes::BuildPopups(s); });
        runtime.Scenes().Load("Main");
        runtime.Step();
    }
    void TearDown() override { AppState::Reset(); }

    // Installs a dictionary of English texts.
    static void SetTerms(std::initializer_list<std::pair<std::string, std::string>> texts) {
        TestTerms::SetEnglish(texts);
    }

    GeneralPopupSingleton& Popup() { return *GeneralPopupSingleton::Instance(); }
    std::string Body() { return Popup().bodyText->GetText(); }
    std::string Header() { return Popup().headerText->GetText(); }
    float Alpha() { return Popup().generalPopupGroup->alpha; }
    // A tap through the real input routing, delivered in the next frame.
    void Tap(const std::string& path) {
        engine::Node* node = runtime.Find(path);
        ASSERT_NE(node, nullptr) << path;
        std::string error;
        engine::ui::TapNode(*node, error);
        runtime.Step();
    }
    void TapYes() { Tap("PopupCanvas/GeneralPopup/Popup/Buttons/YesButton"); }
    void TapNo() { Tap("PopupCanvas/GeneralPopup/Popup/Buttons/NoButton"); }
    // Near the bottom of the canvas, well outside the dialog.
    void TapOutside() {
        auto& ui = engine::ui::UiSystem::Of(runtime);
        ui.PointerDown({540, 100});
        ui.PointerUp({540, 100});
        runtime.Step();
    }
    // Past the close: 0.2 s fade, plus a frame for the waiting requests.
    void Settle() { runtime.RunFor(0.35); }

    engine::Runtime runtime;
    std::shared_ptr<engine::PreferencesMemory> prefs;
    std::shared_ptr<engine::RecordingUrlOpener> urls;
    std::shared_ptr<engine::RecordingAudio> audio;
};

}  // namespace Vornak
