/*
 * Checks which hooks a component gets, in what order and in which frame, as nodes and scenes are
 * built, switched, moved and destroyed. Scenes are registered as build functions; loading one runs
 * its function, checks the required references and only then wakes the components. Recorders write
 * each hook to a shared journal, and Take empties it, so each expectation covers just what
 * happened since the last one. Activation changes call their hooks at once, while starts, deferred
 * scene loads and the hooks of destroyed nodes wait for Step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Journal.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Only;
using enginetest::Recorder;
using ::testing::ElementsAre;

namespace {

// Gives each test a fresh runtime and journal, with console logging off.
class Lifecycle : public ::testing::Test {
protected:
    Lifecycle() { Log::SetConsole(false); }
    Recorder& Add(Node& n, const std::string& label) {
        return n.AddComponent<Recorder>(journal, label);
    }
    // Must stay above the runtime. Members are destroyed in reverse order, and the runtime's
    // teardown still calls hooks that write to this journal.
    Journal journal;
    Runtime rt;
};

// A component that checks its reference is bound before any OnCreated runs.
class Needy : public Component {
public:
    Ref<Recorder> target;
    bool boundInAwake = false;

protected:
    void OnCreated() override { boundInAwake = static_cast<bool>(target); }
    // Names the references that must be set by the end of the build; an empty one fails the load.
    void RequiredReferences(ReferenceCheck& c) const override { c.Require("target", target); }
};

TEST_F(Lifecycle, SceneLoadBindsAllThenAwakesThenEnablesThenStartsNextFrame) {
    Needy* needy = nullptr;
    rt.Scenes().Register("S", [&](Scene& s) {
        Node& a = s.Add("A");
        needy = &a.AddComponent<Needy>();  // built before its target exists
        Add(a, "A");
        Add(a.AddChild("B"), "B");
        Node& c = a.AddChild("C");
        Add(c, "C");
        c.SetActive(false);
        Recorder& d = Add(s.Add("D"), "D");
        d.SetEnabled(false);
        // Setting the reference this late still works, because no hook runs until the build
        // function has returned.
        needy->target = Ref(d);
    });
    rt.Scenes().Load("S");
    EXPECT_TRUE(needy->boundInAwake);
    // OnCreated runs for the whole scene before the first OnEnabled, both in tree order. C is
    // inactive and gets neither; D is only disabled as a component, so it is created but not
    // enabled.
    EXPECT_THAT(journal.Take(), ElementsAre("A.OnCreated", "B.OnCreated", "D.OnCreated",
                                            "A.OnEnabled", "B.OnEnabled"));

    rt.Step(0.02);  // exactly one fixed step
    EXPECT_THAT(journal.Take(),
                ElementsAre("A.Start", "B.Start", "A.OnFixedStep", "B.OnFixedStep", "A.Update",
                            "B.Update", "A.OnLateFrame", "B.OnLateFrame"));
}

TEST_F(Lifecycle, ObjectCreatedMidFrameWakesAtOnceAndStartsNextFrame) {
    Node* root = nullptr;
    rt.Scenes().Register("S", [&](Scene& s) { root = &s.Add("Root"); });
    rt.Scenes().Load("S");
    Recorder& spawner = Add(*root, "Spawner");
    journal.Take();
    bool spawned = false;
    spawner.onUpdate = [&](Recorder&) {
        // Update runs in both steps, but only the first may spawn, or the second list would hold
        // another New.
        if (spawned) return;
        spawned = true;
        Add(root->AddChild("New"), "New");
        journal.Add("spawned");
    };
    rt.Step(0.01);
    // New is awake within the frame but has neither started nor updated. The "spawned" line has no
    // hook suffix, so Only drops it.
    EXPECT_THAT(Only(journal.Take(), {"Start", "Update", "OnCreated", "OnEnabled"}),
                ElementsAre("Spawner.Start", "Spawner.Update", "New.OnCreated", "New.OnEnabled"));
    rt.Step(0.01);
    // Starts run ahead of all updates, so New.Start comes before Spawner.Update although New is
    // later in the tree.
    EXPECT_THAT(Only(journal.Take(), {"Start", "Update"}),
                ElementsAre("New.Start", "Spawner.Update", "New.Update"));
}

TEST_F(Lifecycle, DisablingAndEnablingMidFrame) {
    Node* b = nullptr;
    Recorder* bRec = nullptr;
    rt.Scenes().Register("S", [&](Scene& s) {
        Node& a = s.Add("A");
        Add(a, "A");
        b = &s.Add("B");
        bRec = &Add(*b, "B");
        Add(b->AddChild("B1"), "B1");
    });
    rt.Scenes().Load("S");
    rt.Step();
    journal.Take();
    // The first Recorder in tree order is A's. It updates before B, so what it does to B takes
    // effect before B's turn.
    auto& a = *rt.FindFirst<Recorder>();
    a.onUpdate = [&](Recorder&) { b->SetActive(false); };
    rt.Step();
    // Children go down with their parent; B's Update of this frame is skipped.
    EXPECT_THAT(Only(journal.Take(), {"Update", "OnDisabled"}),
                ElementsAre("A.Update", "B.OnDisabled", "B1.OnDisabled"));
    // Switching the parent off leaves the child's own flag alone, which is why B1 comes back by
    // itself when B is switched on again.
    EXPECT_FALSE(b->Child(0).ActiveInHierarchy());
    EXPECT_TRUE(b->Child(0).ActiveSelf());

    a.onUpdate = [&](Recorder&) { b->SetActive(true); };
    rt.Step();
    // Already awake and started: OnEnabled only, and Update from the next frame.
    EXPECT_THAT(Only(journal.Take(), {"OnCreated", "Start", "Update", "OnEnabled"}),
                ElementsAre("A.Update", "B.OnEnabled", "B1.OnEnabled"));
    // An empty function makes the Recorder only write its line.
    a.onUpdate = nullptr;
    rt.Step();
    EXPECT_THAT(Only(journal.Take(), {"Update"}), ElementsAre("A.Update", "B.Update", "B1.Update"));

    bRec->SetEnabled(false);
    // Disabling a component calls its hook at once, without a step. Unlike SetActive on the node,
    // it does not touch the child B1.
    EXPECT_THAT(journal.Take(), ElementsAre("B.OnDisabled"));
    EXPECT_FALSE(bRec->IsLive());
}

TEST_F(Lifecycle, ComponentEnabledLaterStartsOnlyThen) {
    Recorder* late = nullptr;
    rt.Scenes().Register("S", [&](Scene& s) {
        late = &Add(s.Add("N"), "N");
        late->SetEnabled(false);
    });
    rt.Scenes().Load("S");
    rt.RunFrames(3);
    // Being disabled holds back OnEnabled, Start and Update but not OnCreated, since the node
    // itself is active.
    EXPECT_THAT(journal.Take(), ElementsAre("N.OnCreated"));
    late->SetEnabled(true);
    EXPECT_THAT(journal.Take(), ElementsAre("N.OnEnabled"));
    // Start is still owed after three frames and comes in the first frame that finds the component
    // enabled, ahead of its Update.
    rt.Step();
    EXPECT_THAT(Only(journal.Take(), {"Start", "Update"}), ElementsAre("N.Start", "N.Update"));
}

TEST_F(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
    Node* n = nullptr;
    rt.Scenes().Register("S", [&](Scene& s) {
        n = &s.Add("N");
        Add(*n, "N1");
        Add(n->AddChild("Child"), "N2");
        n->SetActive(false);
    });
    rt.Scenes().Load("S");
    rt.Step();
    // On an inactive node not even OnCreated has run.
    EXPECT_TRUE(journal.Take().empty());
    n->SetActive(true);
    // The first activation wakes the subtree as a scene load does: OnCreated for all of it, then
    // OnEnabled for all of it.
    EXPECT_THAT(journal.Take(),
                ElementsAre("N1.OnCreated", "N2.OnCreated", "N1.OnEnabled", "N2.OnEnabled"));
    n->SetActive(false);
    n->SetActive(true);
    // OnCreated runs once in a component's life, so switching off and on again gives only the
    // disable and enable hooks.
    EXPECT_THAT(journal.Take(),
                ElementsAre("N1.OnDisabled", "N2.OnDisabled", "N1.OnEnabled", "N2.OnEnabled"));
}

TEST_F(Lifecycle, DestroyMidFrameCountsAtOnceAndRunsHooksAtTheEnd) {
    Node* victim = nullptr;
    rt.Scenes().Register("S", [&](Scene& s) {
        Add(s.Add("Killer"), "Killer");
        victim = &s.Add("Victim");
        Add(*victim, "Victim");
        Add(victim->AddChild("Child"), "Child");
    });
    rt.Scenes().Load("S");
    rt.Step();
    journal.Take();
    Ref<Node> victimRef(victim);
    Ref<Recorder> childRec(victim->Child(0).GetComponent<Recorder>());
    auto& killer = *rt.FindFirst<Recorder>();
    bool nullAtOnce = false;
    killer.onUpdate = [&](Recorder&) {
        Destroy(victim);
        // Both references read as null right after the call, the child's too, although the objects
        // stay in memory until their hooks have run.
        nullAtOnce = !victimRef && !childRec;
    };
    // Starts as a value other than the expected one, so a hook that never ran fails the test.
    FramePhase destroyedIn = FramePhase::Idle;
    victim->GetComponent<Recorder>()->onDestroy = [&](Recorder&) { destroyedIn = rt.Phase(); };
    rt.Step();
    EXPECT_TRUE(nullAtOnce);
    EXPECT_EQ(destroyedIn, FramePhase::Cleanup);
    // Victim and Child have no Update here: Killer comes first in the tree, and a destroyed node
    // is skipped for the rest of the frame.
    EXPECT_THAT(Only(journal.Take(), {"Update", "OnLateFrame", "OnDisabled", "OnDestroyed"}),
                ElementsAre("Killer.Update", "Killer.OnLateFrame", "Victim.OnDisabled",
                            "Child.OnDisabled", "Victim.OnDestroyed", "Child.OnDestroyed"));
    // Inactive nodes are searched as well, so the null means that the node is gone and not merely
    // switched off.
    EXPECT_EQ(rt.Find("Victim", true), nullptr);
    EXPECT_EQ(rt.FindAll<Recorder>().size(), 1u);
}

TEST_F(Lifecycle, DestroyOfAComponentAndTwiceOfTheSameNodeIsSafe) {
    Node* n = nullptr;
    rt.Scenes().Register("S", [&](Scene& s) {
        n = &s.Add("N");
        Add(*n, "R1");
        Add(n->AddChild("C"), "R2");
    });
    rt.Scenes().Load("S");
    rt.Step();
    journal.Take();
    Recorder* r1 = n->GetComponent<Recorder>();
    Destroy(r1);
    // The component can no longer be found, though its OnDisabled and OnDestroyed are still to
    // come in the next step.
    EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);
    // The requests overlap: R1 is asked for on its own and through its node, R2 through its node
    // and its parent. Each still gets its hooks once.
    Destroy(&n->Child(0));
    Destroy(n);  // parent after child, then again
    Destroy(n);
    rt.Step();
    // One subtree goes as one: OnDisabled on all of it, then OnDestroyed.
    EXPECT_THAT(Only(journal.Take(), {"OnDisabled", "OnDestroyed"}),
                ElementsAre("R1.OnDisabled", "R2.OnDisabled", "R1.OnDestroyed", "R2.OnDestroyed"));
    EXPECT_EQ(rt.Scenes().ActiveScene()->RootCount(), 0u);
}

TEST_F(Lifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    class Thrower : public Component {
    protected:
        void OnFrame() override { throw std::runtime_error("boom"); }
    };
    rt.Scenes().Register("S", [&](Scene& s) {
        s.Add("Bad").AddComponent<Thrower>();
        Add(s.Add("Good"), "Good");
    });
    rt.Scenes().Load("S");
    Log::ClearRing();
    rt.RunFrames(2);
    // Two frames give two entries, so a component that throws stays enabled and is called again.
    // The message names the hook, the type and the node.
    EXPECT_EQ(Log::Count("Exception in OnFrame of Thrower on 'Bad': boom"), 2u);
    // Good comes after Bad in the tree and still gets its Update in both frames.
    EXPECT_EQ(Only(journal.Take(), {"Update"}).size(), 2u);
    EXPECT_EQ(Only(journal.Take(), {"OnLateFrame"}).size(), 0u);
}

// Requires a reference that the tests leave empty, so whatever builds one is refused.
class Popup : public Component {
public:
    Ref<Node> okButton;

protected:
    void RequiredReferences(ReferenceCheck& c) const override { c.Require("okButton", okButton); }
};

TEST_F(Lifecycle, MissingReferenceFailsTheBuildAndWakesNothing) {
    rt.Scenes().Register("Broken", [&](Scene& s) {
        Add(s.Add("Other"), "Other");
        s.Add("Canvas").AddChild("Popup").AddComponent<Popup>();
    });
    // Caught by hand, because the text matters too: it gives the reference, the component type,
    // the node's path and the scene.
    try {
        rt.Scenes().Load("Broken");
        FAIL() << "no exception";
    } catch (const MissingReferenceError& e) {
        EXPECT_STREQ(e.what(),
                     "missing reference 'okButton' of Popup on 'Canvas/Popup' in scene 'Broken'");
    }
    EXPECT_EQ(rt.Scenes().LoadedCount(), 0u);
    // Other has nothing missing, yet it was not woken either: the check covers the whole scene
    // before the first hook runs.
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(Lifecycle, FailedDeferredLoadKeepsTheOldSceneAndLogs) {
    rt.Scenes().Register("Good", [&](Scene& s) { Add(s.Add("Keep"), "Keep"); });
    rt.Scenes().Register("Broken", [&](Scene& s) { s.Add("Popup").AddComponent<Popup>(); });
    rt.Scenes().Load("Good");
    Log::ClearRing();
    // Only asks for the load, which happens during the next step. By then there is no caller to
    // throw to, so the failure goes to the log.
    rt.Scenes().LoadScene("Broken");
    rt.Step();
    EXPECT_TRUE(Log::Contains("Exception in loading scene 'Broken': missing reference 'okButton'"));
    ASSERT_NE(rt.Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(rt.Scenes().ActiveScene()->Name(), "Good");
    // The new scene is built and checked before the old one is touched, so a failed build costs
    // Keep nothing.
    EXPECT_THAT(Only(journal.Take(), {"OnDisabled", "OnDestroyed"}), ::testing::IsEmpty());
}

TEST_F(Lifecycle, SceneLoadTearsTheOldOneDownAtTheEndOfTheFrame) {
    rt.Scenes().Register("One", [&](Scene& s) { Add(s.Add("Old"), "Old"); });
    rt.Scenes().Register("Two", [&](Scene& s) { Add(s.Add("New"), "New"); });
    rt.Scenes().Load("One");
    // The two frames add up to 0.005 + 0.01 = 0.015, below the fixed step of 0.02, so no
    // OnFixedStep turns up in the unfiltered list below.
    rt.Step(0.005);
    Ref<Recorder> old(rt.FindFirst<Recorder>());
    journal.Take();
    old->onUpdate = [&](Recorder&) {
        rt.Scenes().LoadScene("Two");
        journal.Add("asked");
    };
    rt.Step(0.01);
    EXPECT_FALSE(old);
    // The request does not cut the frame short: Old still gets its OnLateFrame, and its teardown
    // is complete before New wakes.
    EXPECT_THAT(journal.Take(),
                ElementsAre("Old.Update", "asked", "Old.OnLateFrame", "Old.OnDisabled",
                            "Old.OnDestroyed", "New.OnCreated", "New.OnEnabled"));
    EXPECT_EQ(rt.Scenes().LoadedCount(), 1u);
    EXPECT_EQ(rt.Scenes().ActiveScene()->Name(), "Two");
    rt.Step();
    EXPECT_THAT(Only(journal.Take(), {"Start"}), ElementsAre("New.Start"));

    // Reloading runs the build function again, so the old component is destroyed and a new one is
    // created under the same label.
    rt.Scenes().ReloadActiveScene();
    rt.Step();
    EXPECT_THAT(Only(journal.Take(), {"OnDestroyed", "OnCreated"}),
                ElementsAre("New.OnDestroyed", "New.OnCreated"));
}

TEST_F(Lifecycle, AdditiveLoadAndUnload) {
    rt.Scenes().Register("Boot", [&](Scene& s) { Add(s.Add("B"), "Boot"); });
    rt.Scenes().Register("Main", [&](Scene& s) { Add(s.Add("M"), "Main"); });
    rt.Scenes().Load("Boot");
    // The handle can be polled: it stays at 0 until the step that performs the load and is at 1
    // after it.
    SceneOperation load = rt.Scenes().LoadInBackground("Main", LoadSceneMode::Additive);
    EXPECT_FALSE(load.Done());
    EXPECT_EQ(load.Progress(), 0.f);
    rt.Step();
    EXPECT_TRUE(load.Done());
    EXPECT_EQ(load.Progress(), 1.f);
    EXPECT_EQ(rt.Scenes().LoadedCount(), 2u);
    EXPECT_EQ(rt.FindAll<Recorder>().size(), 2u);
    // Main is the only scene left after this and has to be the active one.
    rt.Scenes().UnloadScene("Boot");
    rt.Step();
    ASSERT_EQ(rt.Scenes().LoadedCount(), 1u);
    EXPECT_EQ(rt.Scenes().ActiveScene()->Name(), "Main");
    EXPECT_THAT(Only(journal.Take(), {"OnDestroyed"}), ElementsAre("Boot.OnDestroyed"));
}

TEST_F(Lifecycle, TemplatesWakeAsABatchAndFailWithoutLeavingNodes) {
    Node* content = nullptr;
    rt.Scenes().Register("S", [&](Scene& s) { content = &s.Add("Content"); });
    rt.Scenes().Load("S");
    // A template is a callable that builds under the given parent and returns the top node it
    // made.
    Template row = [&](Node& parent) -> Node& {
        Node& r = parent.AddChild("Row");
        Add(r, "Row");
        Add(r.AddChild("Label"), "Label");
        return r;
    };
    Node& made = Instantiate(row, *content);
    EXPECT_EQ(&made, content->FindChild("Row"));
    // Waking waits until the template has returned, so the whole row is built before its first
    // hook. No step is needed.
    EXPECT_THAT(journal.Take(), ElementsAre("Row.OnCreated", "Label.OnCreated", "Row.OnEnabled",
                                            "Label.OnEnabled"));

    Template broken = [&](Node& parent) -> Node& {
        Node& p = parent.AddChild("Popup");
        p.AddComponent<Popup>();
        return p;
    };
    // Here the exception does reach the caller, unlike that of a deferred load.
    EXPECT_THROW(Instantiate(broken, *content), MissingReferenceError);
    // The one child is the row from before; the half-built popup has been taken out again.
    EXPECT_EQ(content->ChildCount(), 1u);
    rt.Step();  // nothing dangles
}

TEST_F(Lifecycle, HiddenNodesGetHooksAndAreFoundByTypeOnly) {
    rt.Scenes().Register("S", [&](Scene& s) { Add(s.Add("Scene"), "InScene"); });
    rt.Scenes().Register("T", [&](Scene&) {});
    rt.Scenes().Load("S");
    Node& hidden = rt.CreateHiddenNode("Hidden");
    Add(hidden, "Hidden");
    EXPECT_TRUE(hidden.Hidden());
    // A hidden node belongs to no scene, so the search by name does not see it, while the search
    // by type lists it after the scene's components.
    EXPECT_EQ(hidden.GetScene(), nullptr);
    EXPECT_EQ(rt.Find("Hidden"), nullptr);
    auto found = rt.FindAll<Recorder>();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(&found[1]->GetNode(), &hidden);
    rt.Scenes().LoadScene("T");
    rt.Step();
    EXPECT_EQ(rt.FindAll<Recorder>().size(), 1u);
    // Both get their Update in the frame that changes scenes, but only the one in the old scene is
    // destroyed with it.
    EXPECT_THAT(Only(journal.Take(), {"Update", "OnDestroyed"}),
                ElementsAre("InScene.Update", "Hidden.Update", "InScene.OnDestroyed"));
}

TEST_F(Lifecycle, FindsByTypeNameTagAndPath) {
    rt.Scenes().Register("S", [&](Scene& s) {
        Node& canvas = s.Add("Canvas");
        Node& popup = canvas.AddChild("Popup");
        Add(popup, "popup");
        Node& ok = popup.AddChild("OkButton");
        ok.SetTag("Frustom");
        Add(ok, "ok");
        Node& off = canvas.AddChild("Off");
        Add(off, "off");
        off.SetTag("Frustom");
        off.SetActive(false);
    });
    rt.Scenes().Load("S");
    Node* ok = rt.Find("Canvas/Popup/OkButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Path(), "Canvas/Popup/OkButton");
    // A name without slashes matches at any depth; one with slashes is a path from a root.
    EXPECT_EQ(rt.Find("OkButton"), ok);
    EXPECT_EQ(rt.Find("Off"), nullptr);
    // The flag brings in inactive nodes, which searches otherwise leave out.
    EXPECT_NE(rt.Find("Off", true), nullptr);
    EXPECT_EQ(rt.Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(rt.FindWithTag("Frustom"), ok);
    EXPECT_EQ(rt.FindNodesWithTag("Frustom", true).size(), 2u);

    // Turns components into their nodes' names, so that the order of the results can be compared
    // as text.
    auto labels = [](const std::vector<Recorder*>& rs) {
        std::vector<std::string> out;
        for (auto* r : rs) out.push_back(r->GetNode().Name());
        return out;
    };
    EXPECT_THAT(labels(rt.FindAll<Recorder>()), ElementsAre("Popup", "OkButton"));
    EXPECT_THAT(labels(rt.FindAll<Recorder>(true)), ElementsAre("Popup", "OkButton", "Off"));
    Node& canvas = *rt.Find("Canvas");
    EXPECT_THAT(labels(canvas.FindAllInSubtree<Recorder>()), ElementsAre("Popup", "OkButton"));
    EXPECT_THAT(labels(canvas.FindAllInSubtree<Recorder>(true)),
                ElementsAre("Popup", "OkButton", "Off"));
    // The search starts at the node itself: the result is its own Recorder and not the one on
    // Popup above it.
    EXPECT_EQ(ok->FindInAncestors<Recorder>(), ok->GetComponent<Recorder>());
    // Called on a node, the path is relative to that node and leaves its own name out.
    EXPECT_EQ(canvas.Find("Popup/OkButton"), ok);

    // Sibling order is tree order.
    canvas.FindChild("Off")->MoveToStart();
    EXPECT_THAT(labels(rt.FindAll<Recorder>(true)), ElementsAre("Off", "Popup", "OkButton"));
    EXPECT_EQ(canvas.FindChild("Popup")->SiblingIndex(), 1u);
}

TEST_F(Lifecycle, ReparentingFollowsTheNewParentsActiveState) {
    Node *on = nullptr, *off = nullptr, *item = nullptr;
    rt.Scenes().Register("S", [&](Scene& s) {
        on = &s.Add("On");
        off = &s.Add("Off");
        off->SetActive(false);
        item = &on->AddChild("Item");
        Add(*item, "Item");
    });
    rt.Scenes().Load("S");
    journal.Take();
    // Moving under an inactive parent disables the item at once, just as switching it off would.
    item->SetParent(off);
    EXPECT_THAT(journal.Take(), ElementsAre("Item.OnDisabled"));
    EXPECT_EQ(item->Path(), "Off/Item");
    // A null parent makes the item a root, where no inactive ancestor holds it back any more.
    item->SetParent(nullptr);
    EXPECT_THAT(journal.Take(), ElementsAre("Item.OnEnabled"));
    EXPECT_EQ(item->Parent(), nullptr);
    // A node under itself would turn the tree into a loop.
    EXPECT_THROW(on->SetParent(on), std::invalid_argument);
}

TEST_F(Lifecycle, FocusAndQuitReachLiveComponentsThenTheLoopEnds) {
    rt.Scenes().Register("S", [&](Scene& s) {
        Add(s.Add("A"), "A");
        Node& off = s.Add("Off");
        Add(off, "Off");
        off.SetActive(false);
    });
    rt.Scenes().Load("S");
    journal.Take();
    rt.App().SetFocus(false);
    rt.App().SetFocus(false);  // no change, no call
    // Off is inactive and is not told about the focus.
    EXPECT_THAT(journal.Take(), ElementsAre("A.Focus off"));
    Application::Quit();
    // Quit is only a request: the loop keeps running until the next step, where OnQuit is the last
    // hook called.
    EXPECT_TRUE(rt.Running());
    rt.Step();
    EXPECT_FALSE(rt.Running());
    EXPECT_EQ(journal.Take().back(), "A.Quit");
    rt.Step();  // no more frames
    EXPECT_TRUE(journal.Take().empty());
}

// Stands outside the fixture, because the runtime has to end inside the test body for the journal
// to be read afterwards.
TEST(RuntimeTeardown, DestroyHooksRunWhenTheRuntimeGoes) {
    Journal journal;
    {
        Runtime rt;
        rt.Scenes().Register("S",
                             [&](Scene& s) { s.Add("A").AddComponent<Recorder>(journal, "A"); });
        rt.Scenes().Load("S");
        rt.CreateHiddenNode("H").AddComponent<Recorder>(journal, "H");
        EXPECT_EQ(Runtime::Current(), &rt);
    }
    EXPECT_EQ(Runtime::Current(), nullptr);
    // The scene is torn down in full before the hidden nodes. No frame ever ran, so these hooks
    // need no step.
    EXPECT_THAT(Only(journal.lines, {"OnDisabled", "OnDestroyed"}),
                ElementsAre("A.OnDisabled", "A.OnDestroyed", "H.OnDisabled", "H.OnDestroyed"));
}

}  // namespace
