#pragma once
// The platform core in one include.
//
// Build a scene: register a builder, then load it by name.
//     runtime.Scenes().Register("Main", [](Scene& s) {
//         Node& canvas = s.Add("Canvas");
//         auto& popup = canvas.AddChild("Popup").AddComponent<Popup>();
//         popup.okButton = Ref(canvas.Find("Popup")->AddChild("OkButton").AddComponent<Button>());
//     });
//     runtime.Scenes().Load("Main");          // now (players, tests); throws on a bad build
//     Scenes().LoadScene("Main");             // from game code: at the end of the frame
//
// Add a component: derive from Component, override the hooks you need (see
// Component.h for their order), state required references in
// RequiredReferences, and hold other objects by Ref<T>, never by raw pointer.
//     class Popup : public Component {
//     public:
//         Ref<Button> okButton;
//     protected:
//         void RequiredReferences(ReferenceCheck& c) const override {
//             c.Require("okButton", okButton);
//         }
//         void OnStarted() override { StartRoutine("open", Open()); }
//         Routine Open() {
//             co_await Wait::Seconds(0.2);
//             okButton->Show();
//         }
//     };
//
// Start a routine: call the coroutine and hand it to a component (Routine.h,
// Wait.h); it runs at once up to its first wait and dies with the component.
//
// Step frames in a test: a Runtime made without a clock runs on a manual one.
//     Runtime rt;
//     rt.Scenes().Register("T", ...); rt.Scenes().Load("T");
//     rt.Step(0.1);                            // one frame of 0.1 s
//     rt.RunFrames(10);  rt.RunFor(2.0);  rt.RunUntil([&] { return done; }, 5.0);
//
// Other modules plug into the frame through rt.Hook(FramePhase::Layout) etc.
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Dispatcher.h"
#include "engine/Event.h"
#include "engine/ExceptionBoundary.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/Wait.h"
