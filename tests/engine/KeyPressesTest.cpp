/*
 * Checks that a key press is visible for exactly one frame, the one after it. Each listener
 * samples the key once per frame, so its history has one entry per step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Component.h"
#include "engine/KeyPresses.h"
#include "engine/Node.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

class Listener : public Component {
public:
    std::vector<bool> seen;

protected:
    void OnFrame() override { seen.push_back(KeyPresses::WentDown(GetRuntime(), "Space")); }
};

// Every listener sees a press in the frame after it, once; another key or
// another runtime sees nothing.
TEST(KeyPresses, APressIsSeenByEveryoneInTheNextFrameOnly) {
    Runtime rt;
    auto& a = rt.CreateHiddenNode("A").AddComponent<Listener>();
    auto& b = rt.CreateHiddenNode("B").AddComponent<Listener>();
    rt.Step();
    KeyPresses::Press(rt, "Space");
    KeyPresses::Press(rt, "Return");
    EXPECT_FALSE(KeyPresses::WentDown(rt, "Space")) << "not before the frame";
    rt.Step();
    rt.Step();
    KeyPresses::Press(rt, "Space");
    rt.Step();
    // Step 1 came before any press, step 2 saw the first, step 3 had none and step 4 saw the
    // second.
    EXPECT_EQ(a.seen, (std::vector<bool>{false, true, false, true}));
    // Reading a press does not use it up, or B would have missed it.
    EXPECT_EQ(b.seen, a.seen);

    Runtime other;
    EXPECT_FALSE(KeyPresses::WentDown(other, "Space"));
}

}  // namespace
