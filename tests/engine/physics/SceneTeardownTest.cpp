/*
 * Checks that destroying a Scene sends no trigger exits to objects that are being destroyed with
 * it. Four pairs of overlapping trigger and walker are stepped, so that the overlaps are known,
 * and the inner block then ends and destroys the scene. The listeners count into a file-level
 * variable, since they are gone by the time of the check.
 */
#include "PhysicsTestUtil.h"

namespace frost::test {

namespace {
int exitsDuringTeardown = 0;

// Counts the exits it hears while its own scene is being destroyed.
struct TeardownListener : Component {
    void onTriggerExit(const TriggerEvent&) override {
        if (scene().tearingDown()) ++exitsDuringTeardown;
    }
};
}  // namespace

TEST(SceneTeardown, SendsNoTriggerExitsToObjectsThatAreGoingToo) {
    Time::reset();
    exitsDuringTeardown = 0;
    {
        Scene scene("teardown");
        for (int i = 0; i < 4; ++i) {
            Object& area = scene.createObject("Area");
            area.setPosition(Vec3(0, 0, float(i)));
            area.addComponent<SphereCollider>().setTrigger(true);
            area.addComponent<TeardownListener>();
            Object& walker = scene.createObject("Walker");
            walker.setPosition(Vec3(0.2f, 0, float(i)));
            walker.addComponent<CapsuleCollider>();
            walker.addComponent<TeardownListener>();
        }
        for (int i = 0; i < 3; ++i) {
            scene.runFixedUpdate(kDt);
            for (Object* o : scene.roots())
                if (o->name() == "Walker")
                    o->translate(Vec3(0.01f, 0, 0));  // kinematic from now on
        }
    }
    EXPECT_EQ(exitsDuringTeardown, 0);
}

}  // namespace frost::test
