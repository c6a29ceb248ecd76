/*
 * Records component callbacks in a shared journal and compares it with the exact expected order.
 * Probes append a line for each callback, and tests alternate between changing the scene and
 * running a frame. Adding to an active object wakes and enables at once, while start waits for a
 * frame. Destruction through destroy() is carried out at the end of a frame, after the updates.
 * Many tests clear the journal partway to leave out the setup's entries.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace frost;

namespace {

std::vector<std::string> journal;

// Writes every callback it receives into the journal, prefixed by its label.
struct Probe : Component {
    // Adding a component to an active object wakes it before the caller can set this, so those
    // first entries carry the default "p".
    std::string label = "p";
    void awake() override { journal.push_back(label + ".awake"); }
    void onEnable() override { journal.push_back(label + ".onEnable"); }
    void start() override { journal.push_back(label + ".start"); }
    void fixedUpdate() override { journal.push_back(label + ".fixedUpdate"); }
    void update() override { journal.push_back(label + ".update"); }
    void lateUpdate() override { journal.push_back(label + ".lateUpdate"); }
    void onDisable() override { journal.push_back(label + ".onDisable"); }
    void onDestroy() override { journal.push_back(label + ".onDestroy"); }
};

// The order belongs to the type, not the instance. A negative value puts it ahead of plain probes.
struct Early : Probe {
    static constexpr int kExecutionOrder = -10;
};

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::reset();
        // Probes still alive when a fixture is torn down write their last callbacks here, so the
        // journal is emptied before the next test.
        journal.clear();
    }
    // The frame length is chosen so that a frame at normal speed brings exactly one fixedUpdate,
    // which the expected journals rely on.
    void frame() { loop.frame(scene, 1.0f / 60.0f); }

    Scene scene{"test"};
    FrameLoop loop;
};

}  // namespace

TEST_F(Lifecycle, FullLifeOfAComponentInOrder) {
    Object& o = scene.createObject("o");
    o.addComponent<Probe>();
    frame();
    // Only requests the destruction. The component goes through the whole next frame before it is
    // disabled and destroyed.
    scene.destroy(o);
    frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"p.awake", "p.onEnable", "p.start", "p.fixedUpdate",
                                        "p.update", "p.lateUpdate", "p.fixedUpdate", "p.update",
                                        "p.lateUpdate", "p.onDisable", "p.onDestroy"}));
}

TEST_F(Lifecycle, ComponentOnInactiveObjectWakesWhenActivated) {
    Object& o = scene.createObject("o");
    o.setActive(false);
    o.addComponent<Probe>();
    frame();
    EXPECT_TRUE(journal.empty());

    o.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.awake", "p.onEnable"}));
    frame();
    // Entries 0 and 1 came from the activation itself, so start is the first thing the frame adds.
    EXPECT_EQ(journal[2], "p.start");
}

TEST_F(Lifecycle, InactiveParentKeepsChildAsleepAndDeactivationDisables) {
    Object& parent = scene.createObject("parent");
    Object& child = scene.createObject("child", &parent);
    child.addComponent<Probe>();
    frame();
    journal.clear();

    parent.setActive(false);
    // The child's own flag is untouched. What disables its component is the inactive parent above
    // it.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"p.onDisable"}));
    frame();
    EXPECT_EQ(journal.size(), 1u) << "no updates while the parent is inactive";

    parent.setActive(true);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"p.onDisable", "p.onEnable", "p.fixedUpdate",
                                                 "p.update", "p.lateUpdate"}))
        << "start runs only once";
}

TEST_F(Lifecycle, DisabledComponentAwakesButNeitherEnablesNorStarts) {
    Object& o = scene.createObject("o");
    o.setActive(false);
    auto& p = o.addComponent<Probe>();
    // Done while the object is inactive, because otherwise onEnable would already have run.
    p.setEnabled(false);
    o.setActive(true);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"p.awake"}));
    // Enabling calls onEnable but not awake, which has run already; start follows with the next
    // frame.
    p.setEnabled(true);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"p.awake", "p.onEnable", "p.start",
                                                 "p.fixedUpdate", "p.update", "p.lateUpdate"}));
}

TEST_F(Lifecycle, ExecutionOrderBetweenTypesThenCreation) {
    Object& o = scene.createObject("o");
    o.addComponent<Probe>().label = "a";
    o.addComponent<Early>().label = "early";
    o.addComponent<Probe>().label = "b";
    frame();
    // The first frame's entries are dropped, as they include wake-ups logged before the labels
    // were set.
    journal.clear();
    frame();
    // One phase is finished for all three components before the next begins. The early type leads
    // although it was added second, and the two equals keep the order in which they were added.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"early.fixedUpdate", "a.fixedUpdate", "b.fixedUpdate",
                                        "early.update", "a.update", "b.update", "early.lateUpdate",
                                        "a.lateUpdate", "b.lateUpdate"}));
}

namespace {

// Destroys a target during its own update, and spawns a probe.
struct Destroyer : Component {
    Ref<Object> target;
    bool spawn = false;
    void update() override {
        // The reference reads empty once its target is gone, so later frames skip this.
        if (target) scene().destroy(*target);
        if (spawn) {
            Object& o = scene().createObject("spawned");
            // Inactive while the probe is added, so that its label is in place before awake writes
            // to the journal.
            o.setActive(false);
            o.addComponent<Probe>().label = "new";
            o.setActive(true);
            // One spawn only, or later frames would add more probes to the journal.
            spawn = false;
        }
    }
};

}  // namespace

TEST_F(Lifecycle, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
    Object& victim = scene.createObject("victim");
    Object& killer = scene.createObject("killer");
    auto& d = killer.addComponent<Destroyer>();
    victim.addComponent<Probe>().label = "v";  // updates after the killer
    frame();
    journal.clear();

    Ref<Object> ref(victim);
    d.target = ref;
    frame();
    EXPECT_FALSE(ref) << "reference reads empty after destruction";
    EXPECT_EQ(journal, (std::vector<std::string>{"v.fixedUpdate", "v.update", "v.lateUpdate",
                                                 "v.onDisable", "v.onDestroy"}))
        << "the victim still finishes the frame in which it was destroyed";
    // Only the killer is left.
    EXPECT_EQ(scene.objectCount(), 1u);
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
    Object& o = scene.createObject("o");
    o.addComponent<Destroyer>().spawn = true;
    frame();
    // The new component wakes inside the running update but takes no further part in that frame,
    // not even in lateUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"new.awake", "new.onEnable"}));
    frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"new.awake", "new.onEnable", "new.start", "new.fixedUpdate",
                                        "new.update", "new.lateUpdate"}));
}

TEST_F(Lifecycle, RefsToDestroyedComponentsAndChildrenReadEmpty) {
    Object& parent = scene.createObject("parent");
    Object& child = scene.createObject("child", &parent);
    Ref<Probe> probe(child.addComponent<Probe>());
    Ref<Object> childRef(child);
    Ref<Probe> other(parent.addComponent<Probe>());
    // Destroys just the component; its object and the child below it live on.
    scene.destroy(*other);
    frame();
    EXPECT_FALSE(other);
    EXPECT_TRUE(probe);
    scene.destroy(parent);
    EXPECT_TRUE(childRef) << "still there until the end of the frame";
    // Destroying a parent marks its children straight away, while references to them hold until
    // the end of the frame.
    EXPECT_TRUE(child.destroying());
    frame();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probe);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(Lifecycle, TimedDestructionWaitsOnTheGameClock) {
    Object& o = scene.createObject("o");
    Ref<Object> ref(o);
    scene.destroy(o, 0.5f);
    // 29 frames are about 0.483 s, just short of the 0.5 s timer.
    for (int i = 0; i < 29; ++i) frame();
    EXPECT_TRUE(ref);
    Time::setTimeScale(0.0f);
    for (int i = 0; i < 100; ++i) frame();
    EXPECT_TRUE(ref) << "a paused game clock holds the timer";
    Time::setTimeScale(1.0f);
    // The timer falls due at 30 frames. The second frame covers rounding in the summed time.
    frame();
    frame();
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, SceneTeardownDisablesAndDestroysEverything) {
    {
        Scene local("local");
        local.createObject("o").addComponent<Probe>();
    }
    // No frame ran, so start is missing, yet leaving the scope still disables and destroys the
    // component.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"p.awake", "p.onEnable", "p.onDisable", "p.onDestroy"}));
}

TEST_F(Lifecycle, DormantSceneNeverWakesItsComponents) {
    Scene storage("templates", Scene::Mode::Dormant);
    Object& t = storage.createObject("t");
    t.addComponent<Probe>();
    // Switching an object off and on would wake its components in a live scene; here the journal
    // stays empty.
    t.setActive(false);
    t.setActive(true);
    EXPECT_TRUE(journal.empty());
}
