#pragma once
// A scene of one canvas on the manual clock, in English, with a "Content"
// node across it to build templates under.
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Rect.h"
#include "scenes/kit/Kit.h"
#include "shell/core/AppState.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/TestServices.h"

namespace Vornak::Scenes {

class ContentCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppState::Reset();
        TestServices::Install()->SetString(LanguageManager::kLanguageKey, "en");
        runtime.Scenes().Register("Main", [this](engine::Scene& scene) {
            Kit::Of(scene).Backdrop(scene);
            content = &Kit::Canvas(scene, "Canvas", 0).AddChild("Content");
            engine::ui::RectOf(*content).Stretch();
        });
        runtime.Scenes().Load("Main");
        runtime.Step();
    }
    void TearDown() override { AppState::Reset(); }

    engine::Runtime runtime;
    engine::Node* content = nullptr;
};

}  // namespace Vornak::Scenes
