/*
 * Checks the views shown before the game starts: one composition for each part of the day, each
 * with its own spot for Santa. The time of day picks the composition, which switches its objects
 * on and puts Santa on its spot, and the camera then glides there and takes over its lens.
 * Starting the game ends all this, and later calls must leave the scene alone. On portrait screens
 * the composition also moves the camera back from its own position.
 */
#include "CameraFixture.h"

namespace camera_test {

using StartViews = CameraFixture;

TEST_F(StartViews, CompositionFollowsTheTimeOfDay) {
    wake();
    frame();
    struct Case {
        float t;
        StartCameraCompositionScript* expected;
    };
    // The cases at 0.3 and 0.8 sit on the limits, which still belong to the earlier composition:
    // 0.3 is morning and 0.31 evening, 0.8 is evening and 0.9 night.
    const Case cases[] = {{0.0f, morning}, {0.3f, morning}, {0.31f, evening}, {0.5f, evening},
                          {0.8f, evening}, {0.9f, night},   {0.99f, night}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        tree->SetTimeOfDay(c.t);
        // No frame runs after the time is set, so the switch and Santa's move must happen within
        // SetTimeOfDay itself.
        EXPECT_EQ(tree->CurrentStartCamera(), c.expected);
        // Exactly one composition may be active at a time, so the two others are checked to be off
        // as well.
        for (StartCameraCompositionScript* s : {morning, evening, night}) {
            EXPECT_EQ(s->object().activeSelf(), s == c.expected) << s->object().name();
            EXPECT_EQ(s->santaPosition->activeSelf(), s == c.expected)
                << "a spot shows with its composition";
        }
        EXPECT_EQ(evening->helpLight->activeSelf(), c.expected == evening);
        const Object& spot = *c.expected->santaPosition;
        // On the navigation mesh, which lies a hair above the ground.
        EXPECT_LT(glm::distance(santa->object().position(), spot.position()), 0.2f)
            << "Santa stands at its spot";
        EXPECT_LT(angle(santa->object().rotation(), spot.rotation()), 0.01f);
    }
    // A list that ends before midnight gives its last entry to the late hours.
    tree->startCameras.pop_back();
    tree->SetTimeOfDay(0.9f);
    EXPECT_EQ(tree->CurrentStartCamera(), evening);
    // The time is not set again here: the current composition is looked up in the list as it
    // stands, and an empty list gives null.
    tree->startCameras.clear();
    EXPECT_EQ(tree->CurrentStartCamera(), nullptr);
}

TEST_F(StartViews, TheGameStartSwitchesEveryCompositionOffAndTheStartOperationsStop) {
    wake();
    frame();
    ASSERT_TRUE(morning->object().activeSelf());
    ASSERT_TRUE(tree->StartGame());
    for (StartCameraCompositionScript* s : {morning, evening, night}) {
        EXPECT_FALSE(s->object().activeSelf());
        EXPECT_FALSE(s->santaPosition->activeSelf());
    }
    // Santa is put somewhere that is no start spot, so that any start operation still at work
    // would show up as a move. No frame runs before the check, which is why the position can be
    // compared exactly.
    santa->object().setPosition({3, 0, 3});
    tree->SetStartSantaPosition();
    tree->DisableInactiveStartCameraCompositions();
    // At 0.5 evening would come on before the game; during the game it has to stay off.
    tree->SetTimeOfDay(0.5f);
    EXPECT_EQ(santa->object().position(), Vec3(3, 0, 3));
    EXPECT_FALSE(evening->object().activeSelf());
}

// The distance is height / width * 0.1, at most 1.2, and zero for landscape. 1080x2340 gives about
// 0.217, while 100x2000 would give 2 and is capped. A 0x0 screen must give zero and not a division
// by zero.
TEST_F(StartViews, PortraitScreensBackTheCameraOff) {
    wake();
    frame();
    // Morning looks 10 degrees down: its local (0, -1, 0) turned into the world.
    Vec3 direction = morning->object().rotation() * Vec3(0, -1, 0);
    EXPECT_LT(glm::distance(morning->NormalizedPortraitDirection(), direction), 1e-5f);
    struct Case {
        DisplaySize screen;
        float backOff;
    };
    const Case cases[] = {{{1080, 2340}, 2340.0f / 1080.0f * 0.1f},  // about 0.217
                          {{1080, 1920}, 1920.0f / 1080.0f * 0.1f},
                          {{100, 2000}, 1.2f},  // capped
                          {{1920, 1080}, 0},    // landscape: exactly at the composition
                          {{0, 0}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
        Device::setScreenSize(c.screen);
        Vec3 offset = morning->GetCameraPosition() - morning->object().position();
        EXPECT_NEAR(glm::length(offset), c.backOff, 1e-4f);
        // A zero offset has no direction, so only portrait cases are checked for moving along the
        // composition's own downward axis.
        if (c.backOff > 0) {
            EXPECT_GT(glm::dot(offset, direction), 0.0f);
        }
    }
    EXPECT_NEAR(2340.0f / 1080.0f * 0.1f, 0.217f, 0.001f);
}

TEST_F(StartViews, CameraStartsAtTheCompositionAndGlidesToANewOne) {
    wake();
    frame();
    // After a single frame the camera is already at the composition, so the scene opens there
    // without a glide.
    EXPECT_LT(glm::distance(gameCamera->object().position(), morning->GetCameraPosition()), 0.05f);
    EXPECT_GT(glm::dot(gameCamera->object().forward(), morning->object().forward()), 0.99f);
    EXPECT_NEAR(camera->focalLength, morning->focalLength, 0.5f);
    EXPECT_NEAR(gameCamera->SantaForwardLerpMultiplier(), 4, 1e-6f);

    tree->SetTimeOfDay(0.6f);
    runSeconds(0.5);
    // Measured half a second into the glide. The later distance must be smaller, which shows that
    // the camera keeps closing in and does not settle short of the new view.
    float halfWay = glm::distance(gameCamera->object().position(), evening->GetCameraPosition());
    runSeconds(6.0);
    float there = glm::distance(gameCamera->object().position(), evening->GetCameraPosition());
    EXPECT_LT(there, halfWay);
    EXPECT_LT(there, 0.1f);
    EXPECT_NEAR(camera->focalLength, 30, 0.1f) << "the lens takes the composition's focal length";
    EXPECT_NEAR(gameCamera->DofFocalLengthMultiplier(), evening->dofFocalLengthMultiplier, 0.01f);
    EXPECT_GT(glm::dot(gameCamera->object().forward(), evening->object().forward()), 0.95f);
}

}  // namespace camera_test
