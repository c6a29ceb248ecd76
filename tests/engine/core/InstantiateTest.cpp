/*
 * Clones object trees and checks which references follow the copy and which stay, then checks how
 * transforms, paths and tag searches behave in a hierarchy. The component types list their fields
 * in reflect(), and the clone's values are compared with the ones set on the template. A template
 * can live in a dormant scene, where its components do not wake, or lie inactive in a live one.
 * Cloning wakes the copy within the call, so no test here runs a frame.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <memory>

using namespace frost;

namespace {

struct Hat : Component {
    float size = 1;
    void reflect(Fields& f) override { f("size", size); }
};

// Holds one reference of each kind that cloning must tell apart: to an object, to a component, to
// something outside the tree, and a list of them.
struct Body : Component {
    Ref<Object> head;     // inside the template
    Ref<Hat> hat;         // component inside the template
    Ref<Object> outside;  // somewhere else: must stay as it is
    std::vector<Ref<Object>> parts;
    int woke = 0;
    // Stays at -1 until awake() runs. What it then stores is the height of this component's own
    // object.
    float headHeightAtAwake = -1;
    void reflect(Fields& f) override {
        f("head", head)("hat", hat)("outside", outside)("parts", parts);
    }
    void awake() override {
        ++woke;
        headHeightAtAwake = object().position().y;
    }
};

// Not copyable: cloned field by field through reflect().
struct Holder : Component {
    // Makes the type impossible to copy. It is not listed in reflect(), so a clone keeps the one
    // its own initialiser made.
    std::unique_ptr<int> resource = std::make_unique<int>(7);
    int count = 0;
    std::string label;
    void reflect(Fields& f) override { f("count", count)("label", label); }
};

}  // namespace

TEST(Instantiate, ClonesTreeAndRemapsInternalReferences) {
    Time::reset();
    // Components in a dormant scene do not wake, so the template can be built in full without
    // running any of its callbacks.
    Scene storage("templates", Scene::Mode::Dormant);
    Scene scene("level");
    Object& elsewhere = scene.createObject("elsewhere");

    Object& root = storage.createObject("Snowman");
    root.setTag("Snowman");
    root.setLayer(3);
    Object& head = storage.createObject("Head", &root);
    head.setLocalPosition({0, 2, 0});
    Hat& hat = head.addComponent<Hat>();
    hat.size = 2.5f;
    Body& body = root.addComponent<Body>();
    body.head = head;
    body.hat = hat;
    body.outside = elsewhere;
    // The second entry points at the root of the tree being cloned, which must turn into the clone
    // itself.
    body.parts = {Ref<Object>(head), Ref<Object>(root)};
    Holder& holder = root.addComponent<Holder>();
    holder.count = 3;
    holder.label = "coal";

    Object& clone = scene.instantiate(root, {10, 0, 0}, Quat(1, 0, 0, 0));
    Body* b = clone.getComponent<Body>();
    ASSERT_NE(b, nullptr);
    Object* cloneHead = clone.find("Head");
    ASSERT_NE(cloneHead, nullptr);
    EXPECT_EQ(b->head.get(), cloneHead);
    EXPECT_EQ(b->hat.get(), cloneHead->getComponent<Hat>());
    EXPECT_FLOAT_EQ(b->hat->size, 2.5f);
    // The target lies outside the cloned tree, so the copy refers to the very same object.
    EXPECT_EQ(b->outside.get(), &elsewhere);
    ASSERT_EQ(b->parts.size(), 2u);
    EXPECT_EQ(b->parts[0].get(), cloneHead);
    EXPECT_EQ(b->parts[1].get(), &clone);
    EXPECT_EQ(clone.tag(), "Snowman");
    EXPECT_EQ(clone.layer(), 3);
    // Waking happened inside instantiate(), once.
    EXPECT_EQ(b->woke, 1);
    EXPECT_FLOAT_EQ(b->headHeightAtAwake, 0.0f);
    // The head kept its local offset of (0, 2, 0) under the clone's position of (10, 0, 0).
    EXPECT_FLOAT_EQ(cloneHead->position().x, 10.0f);
    EXPECT_FLOAT_EQ(cloneHead->position().y, 2.0f);

    Holder* h = clone.getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 3);
    EXPECT_EQ(h->label, "coal");
    EXPECT_EQ(body.woke, 0) << "the template itself never wakes";
}

TEST(Instantiate, InactiveTemplateGivesInactiveCloneThatWakesOnActivation) {
    Scene scene("level");
    Object& t = scene.createObject("t");
    // Switched off before the component is added, since adding it to an active object would wake
    // it at once.
    t.setActive(false);
    t.addComponent<Body>();
    Object& clone = scene.instantiate(t);
    EXPECT_EQ(clone.getComponent<Body>()->woke, 0);
    // The copy took over the inactive state, so its first awake() comes with this call.
    clone.setActive(true);
    EXPECT_EQ(clone.getComponent<Body>()->woke, 1);
}

TEST(Hierarchy, WorldTransformFollowsParentsAndReparenting) {
    Scene scene("level");
    Object& a = scene.createObject("a");
    Object& b = scene.createObject("b", &a);
    a.setPosition({1, 0, 0});
    a.setRotation(angleAxis(90, kUp));
    b.setLocalPosition({0, 0, 1});
    EXPECT_NEAR(b.position().x, 2.0f, 1e-5f) << "+z turned 90 degrees about +y points along +x";
    EXPECT_NEAR(b.position().z, 0.0f, 1e-5f);
    EXPECT_NEAR(b.forward().x, 1.0f, 1e-5f);

    // Only the parent moves below, yet the child's version must differ, so that anything cached
    // from its world transform can be seen to be out of date.
    uint64_t before = b.transformVersion();
    a.setPosition({0, 0, 0});
    EXPECT_NE(b.transformVersion(), before) << "moving a parent changes its children";

    Vec3 world = b.position();
    // Detaching keeps the world position, so the local one has to change. The object is then found
    // by its bare name and no longer by the path through its old parent.
    b.setParent(nullptr);
    EXPECT_NEAR(glm::distance(b.position(), world), 0.0f, 1e-5f);
    EXPECT_EQ(scene.find("b"), &b);
    EXPECT_EQ(scene.find("a/b"), nullptr);
}

TEST(Hierarchy, FindByTagSeesOnlyActiveObjects) {
    Scene scene("level");
    Object& a = scene.createObject("a");
    Object& b = scene.createObject("b", &a);
    Object& c = scene.createObject("c");
    b.setTag("Snowman");
    c.setTag("Snowman");
    EXPECT_EQ(scene.findWithTag("Snowman"), &b);
    // The tagged child is still active itself, but an inactive parent is enough to hide it from
    // the search.
    a.setActive(false);
    EXPECT_EQ(scene.findWithTag("Snowman"), &c);
    EXPECT_EQ(scene.findAllWithTag("Snowman").size(), 1u);
}
