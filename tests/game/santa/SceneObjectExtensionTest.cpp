/*
 * Checks helpers that switch an object on or off only when its state in the hierarchy differs from
 * the one asked for. A Watcher on the object writes its enable and disable callbacks to a shared
 * journal, so an unneeded switch would show up there.
 */
#include "engine/core/Scene.h"
#include "game/santa/SceneObjectExtension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace frost;
using VELKT::SceneObjectExtension;

namespace {

std::vector<std::string> journal;

struct Watcher : Component {
    void onEnable() override { journal.push_back("enable"); }
    void onDisable() override { journal.push_back("disable"); }
};

class Switching : public ::testing::Test {
  protected:
    void SetUp() override {
        journal.clear();
        object.addComponent<Watcher>();
        // Drops what adding the component to an active object has logged, leaving the tests their
        // own switches.
        journal.clear();
    }

    Scene scene{"test"};
    Object& parent = scene.createObject("Panel");
    Object& object = scene.createObject("Icon", &parent);
};

}  // namespace

// The result is the state asked for, not whether anything changed: both calls with false return
// false, though the second does nothing.
TEST_F(Switching, SetActiveWithCheckSwitchesOnlyWhenTheStateDiffers) {
    uint64_t version = object.transformVersion();
    EXPECT_TRUE(SceneObjectExtension::SetActiveWithCheck(object, true));
    EXPECT_TRUE(journal.empty());
    // An untouched version shows that the object was not switched at all.
    EXPECT_EQ(object.transformVersion(), version);

    EXPECT_FALSE(SceneObjectExtension::SetActiveWithCheck(object, false));
    EXPECT_FALSE(SceneObjectExtension::SetActiveWithCheck(object, false));
    EXPECT_TRUE(SceneObjectExtension::SetActiveWithCheck(object, true));
    EXPECT_EQ(journal, (std::vector<std::string>{"disable", "enable"}));
}

TEST_F(Switching, ComparesWithTheStateInTheHierarchy) {
    parent.setActive(false);
    journal.clear();
    // Active itself but hidden by its parent: it already counts as off.
    SceneObjectExtension::DeactivateIfActivated(object);
    EXPECT_FALSE(SceneObjectExtension::SetActiveWithCheck(object, false));
    EXPECT_TRUE(object.activeSelf());
    EXPECT_TRUE(journal.empty());

    // Its own flag was on throughout, so this cannot make it visible.
    SceneObjectExtension::ActivateIfDeactivated(object);
    EXPECT_TRUE(object.activeSelf());
    EXPECT_FALSE(object.activeInHierarchy());  // the parent still hides it

    parent.setActive(true);
    journal.clear();
    SceneObjectExtension::ActivateIfDeactivated(object);
    EXPECT_TRUE(journal.empty());
    SceneObjectExtension::DeactivateIfActivated(object);
    SceneObjectExtension::DeactivateIfActivated(object);
    EXPECT_EQ(journal, (std::vector<std::string>{"disable"}));
}
