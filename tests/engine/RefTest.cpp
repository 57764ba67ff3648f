/*
 * Checks that refs to a component, to an interface it implements and to its node all read null
 * from the moment Destroy is called, before the next Step frees the objects. Copies, converted
 * refs and one captured in a lambda agree.
 */
#include <gtest/gtest.h>

#include "Journal.h"

using namespace engine;

namespace {

struct Clickable {
    virtual ~Clickable() = default;
    virtual int Click() = 0;
};
class Button : public Component, public Clickable {
public:
    int Click() override { return 7; }
};

TEST(Ref, ReadsNullFromTheDestroyCallOnAndCopiesAgree) {
    Log::SetConsole(false);
    Runtime rt;
    Node& n = rt.CreateHiddenNode("N");
    Button& b = n.AddComponent<Button>();
    Ref<Button> ref(b);
    Ref<Component> asComponent = ref;
    Ref<Clickable> asInterface = ref;
    Ref<Node> node(n);
    auto later = [copy = ref] { return static_cast<bool>(copy); };
    EXPECT_EQ(asInterface->Click(), 7);
    EXPECT_TRUE(asComponent == ref);

    Destroy(&n);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(asComponent);
    EXPECT_FALSE(asInterface);
    EXPECT_FALSE(node);
    EXPECT_FALSE(later());
    EXPECT_TRUE(ref == nullptr);
    // Using a null Ref throws, so the call never reaches the dead button.
    EXPECT_THROW(ref->Click(), NullRefError);
    rt.Step();  // freed now; the refs still read null
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(Ref<Button>());
}

}  // namespace
