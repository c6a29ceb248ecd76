/*
 * Checks the game camera by running a small level frame by frame and reading back what the camera,
 * its lens, the listener and the post-processing volumes hold. A test sets screen, wind or quality
 * first, then wakes the scene and runs a frame, since these settings have to be in place when the
 * components come up. Most then start the game and run some seconds, because position, lens and
 * effects glide to their targets instead of jumping. Expected values are worked out from the same
 * scene objects, so they hold wherever Santa ends up.
 */
#include "CameraFixture.h"

#include "engine/physics/Collider.h"
#include "game/shared/CommandLineGraphics.h"

namespace camera_test {

using GameCamera = CameraFixture;

// The lens is 17 mm times the portrait factor, held at 6 mm or more. For 1080x1920 the factor is
// 0.75 * (1 - 1.778) + 1 = 0.417, which gives about 7.1 mm. For 1080x4000 it is about -1.03, so
// the focal length would turn negative without the lower limit.
TEST_F(GameCamera, PortraitFactorWidensTheViewButNeverBelowSixMillimetres) {
    struct Case {
        DisplaySize screen;
        float factor, focal;
    };
    const Case cases[] = {
        {{1280, 720}, 1, 17},
        {{1080, 1920}, 0.75f * (1 - 1920.0f / 1080.0f) + 1, 0.4167f * 17},  // about 0.417
        {{1080, 4000}, 0.75f * (1 - 4000.0f / 1080.0f) + 1, 6},  // a negative factor: held at 6
        {{0, 1920}, 1, 17},                                      // a zero side counts as landscape
    };
    // Each case gets a new scene, so the lens cannot start from the focal length the previous case
    // left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
        build();
        addCameraAndSanta();
        Device::setScreenSize(c.screen);
        wake();
        frame();
        EXPECT_NEAR(gameCamera->PortraitFactor(), c.factor, 1e-4f);
        ASSERT_TRUE(tree->StartGame());
        // The factor is right after one frame, but the lens needs these seconds to glide from the
        // start view to its game value.
        runSeconds(5.0);
        EXPECT_NEAR(camera->focalLength, c.focal, 0.05f);
        EXPECT_GE(camera->focalLength, GameCameraScript::MIN_FOCAL_LENGTH);
    }
}

// Wander scales with the wind, so with no wind the result must be the plain normalized direction.
// The input (1, -2, 3) is deliberately not of unit length, which shows that the method normalizes
// it.
TEST_F(GameCamera, WithoutWindTheCameraDoesNotWander) {
    // All three strengths have to be zero, as any of them could still move the camera.
    tree->baseWindStrength = tree->nightWindStrength = tree->snowmanCoordinationWindStrength = 0;
    wake();
    runSeconds(1.5);
    ASSERT_FLOAT_EQ(tree->WindStrength(), 0);
    const Vec3 direction(1, -2, 3);
    for (int i = 0; i < 30; ++i) {
        frame();
        EXPECT_LT(glm::distance(gameCamera->WanderDirection(direction, 1), normalized(direction)),
                  1e-6f);
    }
    // Wind brings the noise back: the direction moves from frame to frame.
    tree->baseWindStrength = 5;
    runSeconds(5.0);
    // The same input is used before and after, so a difference can only come from the noise moving
    // on with time.
    Vec3 before = gameCamera->WanderDirection(direction, 1);
    runSeconds(0.5);
    Vec3 after = gameCamera->WanderDirection(direction, 1);
    EXPECT_GT(glm::distance(before, after), 1e-3f);
    EXPECT_NEAR(glm::length(after), 1, 1e-5f);
    // The raw noise lies in 0 to 1 per component, not around zero; code that uses it as a swing in
    // both directions has to shift it first.
    Vec3 g = GameCameraScript::GetPerlinVector3(3.7f);
    for (float v : {g.x, g.y, g.z}) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST_F(GameCamera, FollowsSantaFromTheOffsetWithTheListenerBetweenThem) {
    // At level 3 the medium volume is enabled, as the quality table further down shows, and its
    // depth of field is what this test reads.
    QualitySettings::setLevel(3);
    wake();
    frame();
    // The expected focus uses only x and z, so the camera's height does not count before the game.
    // Once the game runs, the focus is the full distance in space to a point one unit above
    // Santa's position.
    EXPECT_NEAR(
        medium->depthOfField.focusDistance,
        glm::length(Vec2(gameCamera->object().position().x, gameCamera->object().position().z)),
        1e-3f)
        << "before the game the focus rests on the tree";
    ASSERT_TRUE(tree->StartGame());
    runSeconds(8.0);
    Vec3 santaAt = santa->object().position();
    // Eight seconds let the glide from the start view die out, so the camera must sit at Santa
    // plus the offset almost exactly.
    EXPECT_LT(glm::distance(gameCamera->object().position(), santaAt + gameCamera->offset), 0.05f);
    Vec3 towards = normalized(santaAt + kUp - gameCamera->object().position());
    // A dot product of 0.97 allows about 14 degrees between the view and the line to Santa, which
    // leaves room for the wander.
    EXPECT_GT(glm::dot(gameCamera->object().forward(), towards), 0.97f)
        << "looking at Santa, give or take the wander";
    EXPECT_LT(
        glm::distance(listener->position(), (gameCamera->object().position() + santaAt) * 0.5f),
        1e-3f);
    EXPECT_NEAR(medium->depthOfField.focusDistance,
                glm::length(santaAt + kUp - gameCamera->object().position()), 1e-3f);
    EXPECT_NEAR(medium->depthOfField.focalLength,
                camera->focalLength * gameCamera->dofFocalLengthMultiplier, 0.05f);
    // The multiplier begins at 4 in the start view and falls towards 1 during play.
    EXPECT_NEAR(gameCamera->SantaForwardLerpMultiplier(), 1, 0.1f)
        << "the quick first turn has decayed";
}

TEST_F(GameCamera, SlowMotionFadesInItsVolumeAndChromaticAberration) {
    QualitySettings::setLevel(3);
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    frame();
    EXPECT_FALSE(slowMotion->enabled());
    EXPECT_FLOAT_EQ(medium->chromaticAberration.intensity, 0.1f);
    // The effect is compared before, during and after, so it has to return to its base as well as
    // rise. At full slow motion the aberration is 1 + 0.1, clamped to 1.
    tree->SlowMotion();
    runSeconds(1.0);
    ASSERT_FLOAT_EQ(tree->GameTimeScale(), 0.25f);
    EXPECT_TRUE(slowMotion->enabled());
    EXPECT_FLOAT_EQ(slowMotion->weight, 1);
    EXPECT_FLOAT_EQ(medium->chromaticAberration.intensity, 1) << "clamp01(1 + base)";
    // Long enough for slow motion to run out and the time scale to climb back to 1.
    runSeconds(25.0);
    EXPECT_FLOAT_EQ(tree->GameTimeScale(), 1);
    EXPECT_FALSE(slowMotion->enabled());
    EXPECT_FLOAT_EQ(medium->chromaticAberration.intensity, 0.1f);
}

TEST_F(GameCamera, QualityLevelSwitchesVolumesPostProcessingShadowsAndAntiAliasing) {
    // The volumes add up with the level: low from 2, medium from 3, high from 4. Slow motion and
    // shadows start at 1, post-processing at 2, and anti-aliasing changes at 4 and again at 5. The
    // last row shows that the switches turn off the camera's post-processing and shadows but leave
    // the volumes enabled.
    struct Case {
        int level;
        bool slowMotionVolume, low, medium, high, post, shadows;
        Camera::AntiAliasing aa;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {0, false, false, false, false, false, false, Camera::AntiAliasing::None, {}},
        {1, true, false, false, false, false, true, Camera::AntiAliasing::None, {}},
        {2, true, true, false, false, true, true, Camera::AntiAliasing::None, {}},
        {3, true, true, true, false, true, true, Camera::AntiAliasing::None, {}},
        {4, true, true, true, true, true, true, Camera::AntiAliasing::Fxaa, {}},
        {5, true, true, true, true, true, true, Camera::AntiAliasing::Smaa, {}},
        {5,
         true,
         true,
         true,
         true,
         false,
         false,
         Camera::AntiAliasing::Smaa,
         {"--no-postprocess", "--no-shadows"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.level << " " << testing::PrintToString(c.arguments));
        // Graphics switches and quality level are global and outlive a scene, so each case resets
        // and sets them before it builds and wakes its own.
        LevelManagementScript::ResetGraphicsState();
        VELKT::CommandLineGraphics::given = VELKT::CommandLineGraphics::From(c.arguments);
        QualitySettings::setLevel(c.level);
        build();
        addCameraAndSanta();
        wake();
        frame();
        EXPECT_EQ(slowMotion->object().activeSelf(), c.slowMotionVolume);
        EXPECT_EQ(low->enabled(), c.low);
        EXPECT_EQ(medium->enabled(), c.medium);
        EXPECT_EQ(high->enabled(), c.high);
        EXPECT_EQ(camera->postProcessing, c.post);
        EXPECT_EQ(camera->renderShadows, c.shadows);
        EXPECT_EQ(camera->antiAliasing, c.aa);
        EXPECT_TRUE(camera->allowDynamicResolution);
        EXPECT_FALSE(high->bloom.highQualityFiltering);
    }
}

// The wall is centred at z = -12 and is 1 thick, so its near face lies at -12.5. From z = -20 that
// is 7.5 ahead.
TEST_F(GameCamera, CentreFocusFindsWhatIsStraightAhead) {
    Object& wall = scene->createObject("Wall", holder);
    wall.setPosition({0, 10, -12});
    wall.addComponent<BoxCollider>().setSize({10, 10, 1});
    wake();
    frame();
    // The camera is moved after the frame, and no frame runs before the focus call, so the follow
    // logic cannot move it back.
    gameCamera->object().setPositionAndRotation({0, 10, -20}, lookRotation(kForward));
    gameCamera->DepthOfFieldFocusCenter();
    EXPECT_NEAR(medium->depthOfField.focusDistance, 7.5f, 0.01f);
    // Facing away, there is nothing to hit, and the focus falls back to its greatest distance.
    gameCamera->object().setRotation(lookRotation(-kForward));
    gameCamera->DepthOfFieldFocusCenter();
    EXPECT_FLOAT_EQ(medium->depthOfField.focusDistance, GameCameraScript::MAX_FOCUS_DISTANCE);
}

}  // namespace camera_test
