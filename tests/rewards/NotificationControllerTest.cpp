/*
 * Checks how a notification list travels between the preferences, NotificationController and the
 * popup, and how the header shows energy. Constructing a controller reads the stored list and
 * shows it in the popup; SetNotifications then replaces the list in memory, in the store and on
 * screen together. The controller is never handed the popup, so the fixture creates it first. The
 * header test stands apart and feeds PlayerResourcesManager values against a changing maximum.
 */
#include "rewards/NotificationController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/json/Json.h"
#include "engine/PreferencesMemory.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/NotificationPopup.h"
#include "rewards/PlayerResourcesManager.h"
#include "shell/core/AppState.h"
#include "shell/services/TestServices.h"

namespace Vornak {
namespace {

using Notifications = NotificationController::Notifications;

// Goes through the JSON reader so that "$type" picks the concrete class, as it does for a stored
// list. The id is pasted in unescaped, so it must hold no quotes or backslashes. A failed read
// gives null.
std::shared_ptr<Entities::Abstraction::Notification> Note(const std::string& id) {
    auto list = Json::Read<Json::List<Json::Ptr<Entities::Abstraction::Notification>>>(
        R"([{"$type":"NotificationNormal","NotificationType":2,"_id":")" + id + R"("}])");
    return list && *list ? (**list)[0] : nullptr;
}

// Entries must not be null; one without an id is listed as an empty string.
std::vector<std::string> Ids(const Notifications& list) {
    std::vector<std::string> ids;
    for (auto& n : list) ids.push_back(n->_id.value_or(""));
    return ids;
}

class NotificationControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppState::Reset();
        prefs = TestServices::Install();
        popup = &runtime.CreateHiddenNode("NotificationPopup").AddComponent<NotificationPopup>();
    }
    void TearDown() override { AppState::Reset(); }
    // What the scene's notification centre lists now.
    std::vector<std::string> Shown() const { return Ids(popup->Listed()); }
    // Parses the stored text instead of comparing it, so field order and extra fields don't
    // matter. Unreadable text records a failure as well as returning an empty list, so it can't
    // pass for a stored empty one.
    std::vector<std::string> Stored() const {
        auto read = Json::Read<Json::List<Json::Ptr<Entities::Abstraction::Notification>>>(
            prefs->GetString(NotificationController::serializedNotificationsKey));
        EXPECT_TRUE(read && *read);
        return read && *read ? Ids(**read) : std::vector<std::string>{};
    }

    std::shared_ptr<engine::PreferencesMemory> prefs;
    // TearDown runs before the members are destroyed, so AppState is reset while the popup's node
    // still exists.
    engine::Runtime runtime;
    NotificationPopup* popup = nullptr;
};

TEST_F(NotificationControllerTest, TheStoredListIsShownAndTheNewestIsStored) {
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        std::vector<std::string> shownAtStart;  // "z" was listed before: nothing was shown
    } cases[] = {
        {"key absent", std::nullopt, {"z"}},
        {"empty list", "[]", {"z"}},
        {"unreadable", "[{", {"z"}},
        {"a stored list",
         R"([{"$type":"NotificationNormal","NotificationType":2,"_id":"a"}])",
         {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs->DeleteAll();
        // The popup outlives the cases, so it is given a known entry. If "z" is still there after
        // construction, the controller left the popup alone; "a" alone shows that a stored list
        // replaces rather than adds.
        popup->SetupNotifications({Note("z")});
        if (c.stored)
            prefs->SetString(NotificationController::serializedNotificationsKey, *c.stored);
        // The constructor does the reading, so the key must be in place by now.
        NotificationController controller;
        EXPECT_EQ(Shown(), c.shownAtStart);

        controller.SetNotifications({Note("b"), Note("c")});
        EXPECT_EQ(Stored(), (std::vector<std::string>{"b", "c"})) << "the list just received";
        EXPECT_EQ(Ids(controller.CurrentNotifications()), (std::vector<std::string>{"b", "c"}));
        EXPECT_EQ(Shown(), (std::vector<std::string>{"b", "c"}));

        // An empty list that is received clears the popup, unlike an empty stored one at
        // construction, which leaves it as it was.
        controller.SetNotifications({});
        EXPECT_EQ(Shown(), std::vector<std::string>{});
        EXPECT_EQ(Stored(), std::vector<std::string>{});
        EXPECT_EQ(prefs->GetString(NotificationController::serializedNotificationsKey), "[]");
    }
}

TEST(PlayerResourcesManagerTest, TheHeaderShowsTheEnergyOfTheMaximum) {
    AppState::Reset();
    TestServices::Install();
    engine::Runtime runtime;
    engine::Node& node = runtime.CreateHiddenNode("Header");
    auto& resources = node.AddComponent<PlayerResourcesManager>();
    engine::Node& text = node.AddChild("Text");
    auto& label = text.AddComponent<engine::ui::Text>();
    engine::Node& fill = node.AddChild("Fill");
    auto& bar = fill.AddComponent<engine::ui::Image>();
    resources.energyText = engine::Ref<engine::Node>(text);
    resources.energyBarFill = engine::Ref<engine::Node>(fill);
    // The bar is energy over maximum, held to 1, while the text isn't limited: 12 of 10 reads
    // "12/10" with a full bar. 5 of 12.5 fills 0.4. A maximum of 0 gives an empty bar instead of a
    // division by zero.
    struct Case {
        double maximum;
        int energy;
        const char* shown;
        float fill;
    } cases[] = {
        {10, 5, "5/10", 0.5f}, {10, 12, "12/10", 1}, {0, 3, "3/0", 0}, {12.5, 5, "5/12.5", 0.4f}};
    for (const Case& c : cases) {
        // Captures an element of the array, not a copy made for the loop, so the callback stays
        // valid for the update after the loop.
        resources.maxEnergy = [&c] { return c.maximum; };
        resources.UpdateHeaderValues({{"Energy", c.energy}});
        EXPECT_EQ(label.GetText(), c.shown);
        EXPECT_FLOAT_EQ(bar.Fill(), c.fill);
    }
    resources.UpdateHeaderValues({{"Hints", 1}});
    EXPECT_EQ(label.GetText(), "5/12.5") << "no energy, no change";
    AppState::Reset();
}

}  // namespace
}  // namespace Vornak
