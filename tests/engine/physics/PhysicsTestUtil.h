// Small scene builders and an event recorder shared by the physics tests.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frost::test {

// Builds small physics scenes for tests and records the events they produce. Each fixture owns one
// Scene; the builders add an object with a collider to it and return a reference, to which a test
// can add a Rigidbody or a Probe. Calling step() then runs the scene's fixed update in kDt slices,
// and a Probe appends what its object hears to events, which the test reads through count() and
// first().
inline constexpr float kDt = 1.0f / 60.0f;

// Records every physics event its object receives.
struct Probe : Component {
    struct Entry {
        std::string what;   // "enter", "exit", "collide"
        std::string other;  // other object's name
        bool otherIsTrigger = false;
        Vec3 point{0.0f}, normal{0.0f};
    };
    std::vector<Entry> events;

    void onTriggerEnter(const TriggerEvent& e) override {
        events.push_back({"enter", e.object->name(), e.otherIsTrigger});
    }
    void onTriggerExit(const TriggerEvent& e) override {
        events.push_back({"exit", e.object->name(), e.otherIsTrigger});
    }
    void onCollisionEnter(const CollisionEvent& e) override {
        events.push_back({"collide", e.object->name(), false, e.point, e.normal});
    }
    // An empty other matches every partner, so count("collide") totals all collisions while
    // count("collide", "Wall") takes one partner's. Each comparison adds 0 or 1 to n.
    int count(const std::string& what, const std::string& other = "") const {
        int n = 0;
        for (auto& e : events) n += e.what == what && (other.empty() || e.other == other);
        return n;
    }
    // Points into events, so a later step that records something can leave the pointer dangling.
    // Null when nothing matches.
    const Entry* first(const std::string& what) const {
        for (auto& e : events)
            if (e.what == what) return &e;
        return nullptr;
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() {
        Time::reset();
        log::setEchoToStderr(false);
    }
    // This body runs before the scene member is destroyed, so echoing is back on while the scene
    // goes down.
    ~PhysicsTest() override { log::setEchoToStderr(true); }

    PhysicsWorld& world() { return scene.system<PhysicsWorld>(); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) scene.runFixedUpdate(kDt);
    }

    // A flat (or bumpy) height field on the terrain layer, centred on the origin.
    Object& terrain(float size = 20.0f, int resolution = 21, float bump = 0.0f) {
        Object& o = scene.createObject("Terrain");
        o.setLayer(Layers::Terrain);
        // The field extends from its object's corner towards +x and +z, so a size of 20 starts at
        // -10 and ends at 10.
        o.setPosition(Vec3(-size / 2, 0, -size / 2));
        std::vector<float> h(size_t(resolution) * resolution);
        // Rows run along z, with x varying fastest. A bump of 0 makes each height 0.
        for (int z = 0; z < resolution; ++z)
            for (int x = 0; x < resolution; ++x)
                h[size_t(z) * resolution + x] =
                    bump * std::sin(float(x) * 0.7f) * std::cos(float(z) * 0.45f);
        auto& t = o.addComponent<TerrainCollider>();
        // An ASSERT would not compile here, because it returns without a value from a function
        // that must return a reference.
        EXPECT_TRUE(t.setHeights(resolution, resolution, Vec2(size), std::move(h)));
        return o;
    }
    Object& box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
        Object& o = scene.createObject(name);
        o.setPosition(position);
        auto& b = o.addComponent<BoxCollider>();
        b.setSize(size);
        b.setTrigger(trigger);
        return o;
    }
    Object& sphere(const std::string& name, Vec3 position, float radius, bool trigger = false) {
        Object& o = scene.createObject(name);
        o.setPosition(position);
        auto& s = o.addComponent<SphereCollider>();
        s.setRadius(radius);
        s.setTrigger(trigger);
        return o;
    }
    Object& capsule(const std::string& name, Vec3 position, float radius = 0.4f,
                    float height = 1.8f) {
        Object& o = scene.createObject(name);
        o.setPosition(position);
        auto& c = o.addComponent<CapsuleCollider>();
        c.setRadius(radius);
        c.setHeight(height);
        return o;
    }

    Scene scene{"PhysicsTest"};
};

}  // namespace frost::test
