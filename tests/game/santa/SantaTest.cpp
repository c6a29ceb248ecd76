/*
 * Drives Santa through a live scene and checks how he carries presents, reads the ground, follows
 * stick, pointer and touch, lights his lantern and sets off sounds and footstep particles. A scene
 * test calls build(), then sets fields or adds objects, then wake(), and from there advances time
 * with frame(), frames() or seconds(). Tests that work with the tree pass true to build() and call
 * StartGame() where the game has to be running. The tree and the upgrades are static members of
 * LevelManagementScript, so changing them reaches beyond the object at hand.
 */
#include "SantaFixture.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/persistence/UpgradesData.h"
#include "game/santa/MeltingAreaScript.h"
#include "game/santa/SantaLegAnimationDetectorScript.h"
#include "game/sfx/VariantAudioSource.h"

namespace santa_test {

using Santa = SantaFixture;

// Places a present without telling the tree about it; a test that wants it in play calls
// DropPresent() itself. The component is dereferenced unchecked, so the template must carry a
// PresentScript.
static PresentScript& loosePresent(Scene& scene, Ref<Object>& model, Vec3 at) {
    Object& o = scene.instantiate(*model, at, Quat(1, 0, 0, 0));
    return *o.getComponent<PresentScript>();
}

// The main camera 40 m above the level, looking straight down with +z up the screen.
static Camera& topDownCamera(Scene& scene, Object* holder) {
    Object& eye = scene.createObject("Camera", holder);
    eye.setTag("MainCamera");
    eye.setPosition({0, 40, -6});
    // Looking straight down, the view is parallel to the world's y axis, which therefore cannot
    // serve as the up direction; +z is passed instead.
    eye.setRotation(lookRotation(Vec3(0, -1, 0), Vec3(0, 0, 1)));
    return eye.addComponent<Camera>();
}

// The limit is inclusive: a present exactly 3 units away is still refused, and one at 3.01 is
// taken. The last case lies 2.2 units out on both axes, which is about 3.11 over the ground.
TEST_F(Santa, APresentWithinThreeUnitsOfTheTreeCannotBePickedUp) {
    build(true);
    wake();
    // The last remaining present follows a rule of its own, tested further down, so at least two
    // have to be in play here.
    ASSERT_GE(tree->PresentCount(), 2);
    struct Case {
        Vec3 at;
        bool taken;
    };
    for (Case c : {Case{{0, 0.2f, 2.9f}, false}, Case{{3, 0.2f, 0}, false},
                   Case{{0, 0.2f, -3.01f}, true}, Case{{2.2f, 5, 2.2f}, true}}) {
        PresentScript& p = loosePresent(*scene, presentTemplate, c.at);
        EXPECT_EQ(santa->DroppedPresentPickup(p), c.taken) << c.at.x << " " << c.at.z;
        if (c.taken) {
            EXPECT_EQ(santa->Present(), &p);
            EXPECT_TRUE(p.object().isChildOf(*santa->presentBackpack));
            // This second present lies 8 units out, well past the limit, so the refusal can only
            // come from the one already on his back.
            EXPECT_FALSE(
                santa->DroppedPresentPickup(loosePresent(*scene, presentTemplate, {0, 0, -8})))
                << "one at a time";
            // Frees his back again; otherwise the next case would be refused whatever its
            // distance.
            santa->LosePresent();
        }
    }
    LevelManagementScript::christmasTree.reset();
    EXPECT_FALSE(santa->DroppedPresentPickup(loosePresent(*scene, presentTemplate, {0, 0, -8})))
        << "no level, no pickup";
    // The reference is static and outlives this test's body, so it is put back before the fixture
    // is torn down.
    LevelManagementScript::christmasTree = tree;
}

TEST_F(Santa, ACarriedPresentIsHandedBackWithinTwoUnitsOfTheTree) {
    build(true);
    wake();
    ASSERT_TRUE(tree->StartGame());
    PresentScript& p = loosePresent(*scene, presentTemplate, {0, 0.2f, -6.5f});
    tree->DropPresent(p, false);
    seconds(1.0);
    ASSERT_EQ(santa->Present(), &p) << "Santa stands on it";
    // Distance from the origin, where the tree stands, over the ground. It ignores height because
    // the present rides on Santa's back.
    auto flat = [&] {
        Vec3 d = p.object().position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    };
    // Santa stands so that the present on his back is 2.1, then 1.9 units from the tree.
    seconds(1.0);
    // The hand-over is checked against the present's position, not Santa's, so his warp targets
    // are corrected by this offset. If the present hung 0.3 units behind him at z -0.3, he would
    // be sent to z -1.8 to bring it to -2.1.
    Vec3 offset = p.object().position() - santa->object().position();
    EXPECT_NEAR(p.object().position().y - santa->presentBackpack->position().y, 0.5f, 0.01f)
        << "on Santa's back";
    // Height is dropped so that the warp target stays on the ground.
    offset.y = 0;
    santa->navMeshAgent->warp(Vec3(0, 0, -2.1f) - offset);
    seconds(1.0);
    EXPECT_NEAR(flat(), 2.1f, 0.05f);
    EXPECT_EQ(santa->Present(), &p) << "still carried at " << flat();
    santa->navMeshAgent->warp(Vec3(0, 0, -1.9f) - offset);
    // At 1.9 units the present leaves his back, loses its parent and is counted once as taken to
    // the tree.
    frames(3);
    EXPECT_FALSE(santa->HasPresent());
    EXPECT_EQ(p.object().parent(), nullptr);
    EXPECT_EQ(tree->Statistics().presentsTakenToTree, 1u);
}

TEST_F(Santa, TheLastPresentIsHandedBackAtOnceWhereverSantaIs) {
    build(true);
    // Set before wake(), since the starting presents are counted out from it.
    tree->startPresentCount = 1;  // 1.5 rounds to 2
    wake();
    ASSERT_TRUE(tree->StartGame());
    ASSERT_EQ(tree->PresentCount(), 2);
    // Fifteen units from the tree, so the ordinary two-unit hand-over cannot be what takes the
    // present off him.
    santa->navMeshAgent->warp({0, 0, -15});
    frame();
    PresentScript& carried = loosePresent(*scene, presentTemplate, {0, 0.2f, -15});
    // Dropping it puts it in play, which raises the count from 2 to 3. The two thefts below then
    // leave 1, the present Santa carries.
    tree->DropPresent(carried, false);
    ASSERT_TRUE(santa->DroppedPresentPickup(carried));
    // A snowman at the tree takes the two others away for good.
    Object& thief = scene->instantiate(*snowmanTemplate, Vec3(0, 0, 0), Quat(1, 0, 0, 0));
    auto* s = thief.getComponent<SnowmanScript>();
    for (int i = 0; i < 2; ++i) {
        PresentScript* stolen = tree->StealPresent(*s);
        ASSERT_NE(stolen, nullptr);
        // A snowman may not steal the present on Santa's back, or the count would fall to 1 with
        // the wrong one left.
        ASSERT_NE(stolen, &carried);
        tree->PresentStolenAndDestroyed(*stolen);
    }
    ASSERT_EQ(tree->PresentCount(), 1);
    frames(2);
    EXPECT_FALSE(santa->HasPresent()) << "dropped where he stands";
    // Letting go far from the tree is not a delivery: the statistic stays at 0, while the present
    // itself is still in play.
    EXPECT_EQ(tree->Statistics().presentsTakenToTree, 0u);
    EXPECT_EQ(tree->PresentCount(), 1);
}

TEST_F(Santa, GroundUnderSantaSelectsTheFootstepSurface) {
    build(false);
    Object& wood = box(*scene, "Porch", {10, 0.1f, 0}, {3, 0.1f, 3}, 0, holder);
    wood.setTag("Wood");
    Object& ice = box(*scene, "Ice", {-10, 0.05f, 0}, {3, 0.05f, 3}, 0, holder);
    ice.setTag("Ice");
    wake();
    struct Case {
        Vec3 at;
        GroundType ground;
    };
    for (Case c : {Case{{10, 0.1f, 0}, GroundType::Wood}, Case{{-10, 0.05f, 0}, GroundType::Ice},
                   Case{{0, 0, 5}, GroundType::Default}, Case{{45, 0, 0}, GroundType::Default},
                   Case{{0, 1.5f, 5}, GroundType::Default}}) {
        santa->object().setPosition(c.at);
        // Several frames, so that the ground check has run since he was moved.
        frames(6);
        EXPECT_EQ(santa->Ground(), c.ground) << c.at.x << " " << c.at.y;
    }
}

// The destination lies 2 units times the square of the tilt ahead. A tilt of 0.5 gives 2 x 0.25 =
// 0.5 units, and a full tilt gives 2. The scene sets up no camera here, so the stick's axes map
// straight to world x and z.
TEST_F(Santa, StickInputSetsADestinationAheadByTheSquareOfTheTilt) {
    build(true);
    wake();
    santa->MoveInput({0, 1});
    frame();
    Vec3 start = santa->object().position();
    EXPECT_FALSE(santa->navMeshAgent->hasPath()) << "ignored before the game starts";
    ASSERT_TRUE(tree->StartGame());
    santa->MoveInput({0, 0.5f});
    frame();
    EXPECT_NEAR(glm::distance(santa->navMeshAgent->destination(), start + Vec3(0, 0, 0.5f)), 0.0f,
                0.05f);
    santa->MoveInput({3, 0});  // longer than 1: cut to 1
    frame();
    // Taken after the frame, when Santa has already begun to walk, hence the wider tolerance than
    // in the check before.
    Vec3 here = santa->object().position();
    EXPECT_NEAR(glm::distance(santa->navMeshAgent->destination(), here + Vec3(2, 0, 0)), 0.0f,
                0.1f);
    // The stick input stays in force until it is replaced, so he keeps walking without another
    // call.
    seconds(2.0);
    EXPECT_GT(santa->TravelledMeters(), 3.0f);
}

TEST_F(Santa, UpOnTheStickWalksAwayFromTheMainCamera) {
    build(true);
    Object& eye = scene->createObject("Camera", holder);
    eye.setTag("MainCamera");
    eye.setPosition({-10, 10, -6});
    // The camera looks along +x and 45 degrees down. Only the heading counts: if the downward part
    // shortened the vector, the destination would fall short of the full 2 units.
    eye.setRotation(lookRotation(Vec3(1, -1, 0)));
    eye.addComponent<Camera>();
    wake();
    ASSERT_TRUE(tree->StartGame());
    Vec3 start = santa->object().position();
    santa->MoveInput({0, 1});
    frame();
    EXPECT_NEAR(glm::distance(santa->navMeshAgent->destination(), start + Vec3(2, 0, 0)), 0.0f,
                0.1f);
}

TEST_F(Santa, ATapOnAnOverlayControlDoesNotMoveHim) {
    // The same size as the viewport and the UI frame below, so a projected world point and the
    // overlay are measured in the same pixels.
    Device::setScreenSize({800, 600});
    build(true);
    Camera& camera = topDownCamera(*scene, holder);
    // A control over the left half of the screen; a plain text-like graphic
    // that takes no pointer over the right half.
    Object& canvas = scene->createObject("Overlay", holder);
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    auto area = [&](const char* name, Vec2 anchorMin, Vec2 anchorMax, bool takesPointer) {
        Object& o = scene->createObject(name, &canvas);
        auto& rect = o.addComponent<RectTransform>();
        rect.setAnchorMin(anchorMin);
        rect.setAnchorMax(anchorMax);
        // With no size beyond its anchors the area fills exactly the span between them: the button
        // covers x 0 to 400 of the 800 pixels.
        rect.setSizeDelta(Vec2(0));
        o.addComponent<Image>().raycastTarget = takesPointer;
    };
    area("Button", {0, 0}, {0.5f, 1}, true);
    area("Label", {0.5f, 0}, {1, 1}, false);
    wake();
    ASSERT_TRUE(tree->StartGame());
    Viewport viewport{0, 0, 800, 600};
    // Clicks at a world point. The layout has to be built before the pointer arrives, since the
    // overlay is hit-tested in screen pixels and no renderer runs here. Press and release both
    // come before the frame, so the click must be remembered until then.
    auto click = [&](Vec3 world) {
        UiSystem::of(*scene).buildFrame(800, 600);  // as the renderer does each frame
        santa->PointInput(Vec2(camera.worldToScreenPoint(world, viewport)));
        santa->PointMoveInput(true);
        santa->PointMoveInput(false);
        frame();
    };
    // The blocked click is judged against this earlier destination, which has to stay as it was.
    Vec3 before = santa->navMeshAgent->destination();
    click({-5, 0, -6});  // on the control, in the screen's left half
    EXPECT_NEAR(glm::distance(santa->navMeshAgent->destination(), before), 0.0f, 1e-4f);
    click({5, 0, -6});  // over the label: the ground gets it
    EXPECT_NEAR(santa->navMeshAgent->destination().x, 5.0f, 0.1f);
    EXPECT_NEAR(santa->navMeshAgent->destination().z, -6.0f, 0.1f);
}

TEST_F(Santa, PointerAndTapsPickTheGroundAndDetectedSnowmenThroughTheCamera) {
    Device::setScreenSize({800, 600});
    build(true);
    Camera& camera = topDownCamera(*scene, holder);
    wake();
    ASSERT_TRUE(tree->StartGame());
    Viewport viewport{0, 0, 800, 600};
    // Projects through the test's own camera, so the pixel fed in leads back to the same world
    // point when a ray is cast from it.
    auto screen = [&](Vec3 world) { return Vec2(camera.worldToScreenPoint(world, viewport)); };

    santa->PointInput(screen({5, 0, -6}));
    santa->PointMoveInput(true);
    frame();
    santa->PointMoveInput(false);
    EXPECT_NEAR(santa->navMeshAgent->destination().x, 5.0f, 0.1f);
    EXPECT_NEAR(santa->navMeshAgent->destination().z, -6.0f, 0.1f);

    // Pressed and released between two frames, as a quick click arrives.
    santa->PointInput(screen({-5, 0, 4}));
    santa->PointMoveInput(true);
    santa->PointMoveInput(false);
    frame();
    EXPECT_NEAR(santa->navMeshAgent->destination().x, -5.0f, 0.1f)
        << "a click within one frame still counts";
    EXPECT_NEAR(santa->navMeshAgent->destination().z, 4.0f, 0.1f);
    frame();
    // Walks Santa back to a known spot, because the distances to the snowmen below are meant from
    // there.
    santa->PointInput(screen({5, 0, -6}));
    santa->PointMoveInput(true);
    frame();
    santa->PointMoveInput(false);

    seconds(2.0);  // there
    // From (5, -6) the three stand about 2.2, 9.8 and 18.7 units away, so the first is the natural
    // target and the last is out of detection. Their 100 health lets them outlast the shots fired
    // meanwhile.
    SnowmanScript& near = snowman({7, 0, -7}, 100);
    SnowmanScript& far = snowman({-4, 0, -2}, 100);
    SnowmanScript& undetected = snowman({0, 0, 12}, 100);
    seconds(0.5);
    ASSERT_EQ(santa->Target(), &near);
    // Touches the snowman's aim point for three frames and then lifts the finger; an empty
    // optional means no touch.
    auto tap = [&](SnowmanScript& s) {
        santa->TouchInput(screen(s.aimPosition->position()));
        frames(3);
        santa->TouchInput(std::nullopt);
        frame();
    };
    tap(undetected);
    EXPECT_EQ(santa->Target(), &near) << "a snowman outside the detection volume is not taken";
    tap(far);
    EXPECT_EQ(santa->Target(), &far);
    // The near snowman is still closer all this while, so a target chosen by tap is not given up
    // for a nearer one.
    seconds(0.5);
    EXPECT_EQ(santa->Target(), &far) << "kept while in sight";
}

// The camera's forward is flattened and normalised; the input's y then runs along it and its x to
// the right of it. Facing -x, right is +z, so input (1, 0) becomes (0, 1). With no horizontal part
// left the input passes unchanged.
TEST_F(Santa, StickInputTurnsWithTheCameraHeading) {
    struct Case {
        Vec3 forward;
        Vec2 input, expected;
    };
    const Case cases[] = {
        {{0, -0.5f, 1}, {0, 1}, {0, 1}},
        {{1, 0, 0}, {0, 1}, {1, 0}},
        {{0, 0, -1}, {0, 1}, {0, -1}},
        {{-1, -2, 0}, {1, 0}, {0, 1}},
        {{0, -1, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}},  // straight down: no heading
    };
    for (const Case& c : cases) {
        Vec2 r = LevelManagementScript::RotateInputForHeading(c.input, c.forward);
        EXPECT_NEAR(r.x, c.expected.x, 1e-5f) << c.forward.x << " " << c.forward.z;
        EXPECT_NEAR(r.y, c.expected.y, 1e-5f) << c.forward.x << " " << c.forward.z;
    }
}

TEST_F(Santa, TheLanternMeltsAtNightWithItsOwnUpgradeOnly) {
    UpgradesData upgrades;
    upgrades.IncreaseUpgrade(1);  // lantern level 1; fires stay at level 0
    // In place before the scene is built and wakes, so that the lantern gets its values from level
    // 1.
    LevelManagementScript::upgradesData = upgrades;
    build(true);
    wake();
    MeltingAreaScript& area = *santa->lanternMelting;
    ASSERT_TRUE(tree->StartGame());
    tree->SetTimeOfDay(0.5f);
    frames(2);
    EXPECT_FALSE(santa->lantern->activeSelf()) << "day";
    tree->SetTimeOfDay(0.9f);
    // Time for the light to come up; its strength is checked right after.
    seconds(1.0);
    ASSERT_TRUE(santa->lantern->activeSelf());
    EXPECT_TRUE(santa->IsLanternLit());
    EXPECT_GT(santa->LanternIntensity(), 0.3f);
    EXPECT_FLOAT_EQ(area.range, 2.0f) << "LanternRange, not scaled by the fires' range of 0";
    EXPECT_FLOAT_EQ(area.meltingSpeed, 0.75f);
    // The reciprocal of the range: 1 / 2.0.
    EXPECT_FLOAT_EQ(area.RangeDivide(), 0.5f);
    gun(WeaponType::Pistol).range = 0.1f;  // only the lantern touches it
    // One unit below and 1.5 ahead of the lantern is about 1.8 away, just inside its range of 2.
    Vec3 at = santa->lantern->position() + Vec3(0, -1.0f, 1.5f);
    SnowmanScript& s = snowman(at, 10);
    // Lets the snowman finish growing, so that the measured second contains nothing but melting.
    seconds(1.0);
    float before = s.Health();
    seconds(1.0);
    float d = glm::distance(s.object().position(), santa->lantern->position());
    // The loss in one second is the distance times RangeDivide(), capped at 1, times the melting
    // speed. At 1.8 units that is 0.9 x 0.75, or about 0.68 health.
    EXPECT_NEAR(before - s.Health(), std::min(d * 0.5f, 1.0f) * 0.75f, 0.02f);

    tree->SetTimeOfDay(0.5f);
    seconds(1.5);
    EXPECT_FALSE(santa->lantern->activeSelf()) << "off once its light has died away by day";
}

// The flicker runs every frame; were it to draw from the game's source, the game's
// own draws (spawns, pickups, aim) would depend on the frame rate.
TEST_F(Santa, TheLanternAndFlareFlickerLeaveTheGamesRandomSourceAlone) {
    // Plays two seconds at the given frame rate and returns the next four values of the game's
    // random source. It builds a fresh scene on every call, so the two runs share nothing but
    // their seeds.
    auto nextGameDraws = [&](int framesPerSecond) {
        frost::Random::seed(77);
        UpgradesData upgrades;
        upgrades.IncreaseUpgrade(1);
        LevelManagementScript::upgradesData = upgrades;
        build(true);
        wake();
        EXPECT_TRUE(tree->StartGame());
        tree->SetTimeOfDay(0.9f);
        scene->instantiate(*flareTemplate, Vec3(0, 0.2f, 0), lookRotation({0, 0, 1}));
        // Seeded again after the set-up, so that the draws start from one known state when the
        // timed part begins.
        frost::Random::seed(5);
        // 120 frames at 60 per second, 60 frames at 30. One draw per frame would leave the source
        // 60 values apart and the results unequal.
        frames(framesPerSecond * 2, 1.0f / static_cast<float>(framesPerSecond));
        // Guards the comparison: with the lantern dark there would be no flicker to test.
        EXPECT_TRUE(santa->IsLanternLit());
        std::vector<float> draws;
        for (int i = 0; i < 4; ++i) draws.push_back(frost::Random::value());
        return draws;
    };
    EXPECT_EQ(nextGameDraws(60), nextGameDraws(30));
}

// Relies on the upgrades standing at their starting level, although the static data is changed by
// the tests before it.
TEST_F(Santa, WithoutTheLanternUpgradeItsAreaIsOff) {
    build(true);
    wake();
    ASSERT_TRUE(tree->StartGame());
    EXPECT_FALSE(santa->lanternMelting->enabled());
}

}  // namespace santa_test

namespace santa_test {

// Steps 0 and 1 walk, 2 and 3 run, and 4 and above sprint, unless wood or ice replaces the gait's
// sound. Among these cases 1, 3 and 5 are the left foot; 9 is odd but is not.
TEST(Footsteps, GaitAndGroundPickTheSoundAndOddStepsAreTheLeftFoot) {
    using S = SantaControlScript::StepSound;
    struct Case {
        int footInfo;
        GroundType ground;
        S sound;
        bool left;
    };
    const Case cases[] = {
        {0, GroundType::Default, S::Walk, false},   {1, GroundType::Default, S::Walk, true},
        {2, GroundType::Default, S::Run, false},    {3, GroundType::Default, S::Run, true},
        {4, GroundType::Default, S::Sprint, false}, {5, GroundType::Default, S::Sprint, true},
        {6, GroundType::Default, S::Sprint, false}, {9, GroundType::Default, S::Sprint, false},
        {0, GroundType::Wood, S::Wood, false},      {5, GroundType::Ice, S::Ice, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SantaControlScript::StepSoundFor(c.footInfo, c.ground), c.sound) << c.footInfo;
        EXPECT_EQ(SantaControlScript::IsLeftFoot(c.footInfo), c.left) << c.footInfo;
    }
}

TEST_F(Santa, VoiceLinesWaitForTheirCooldownButTheCrunchAlwaysPlays) {
    AudioClips::add("voice", 0.5f);
    AudioClips::add("crunch", 0.2f);
    build(false);
    // Makes a voice line as a child of Santa. All lines share one clip, so the checks tell them
    // apart by their source.
    auto line = [&](const char* name) {
        Object& o = scene->createObject(name, &santa->object());
        o.setActive(false);  // so it wakes with its clip set, as a loaded one does
        auto& v = o.addComponent<VELKT::SFX::VariantAudioSource>();
        v.clips = {"voice"};
        o.setActive(true);
        return Ref<VELKT::SFX::VariantAudioSource>(v);
    };
    auto speaking = [](const Ref<VELKT::SFX::VariantAudioSource>& v) {
        // The list of sources may still be empty, so it is tested before the first one is read.
        return !v->Audios().empty() && v->Audios()[0]->isPlaying();
    };
    // Eight entries, because the outcome number is used as an index and the test needs 5 and 6.
    for (int i = 0; i < 8; ++i) santa->pickupAudios.push_back(line("Voice"));
    santa->cookieAudio = line("Cookie");
    Object& crunch = scene->createObject("Crunch", &santa->object());
    auto& a = crunch.addComponent<AudioSource>();
    a.clip = "crunch";
    // Otherwise the crunch could already be sounding on waking, and hearing it later would say
    // nothing about EatCookie().
    a.playOnAwake = false;
    santa->cookieAudio2 = a;
    wake();
    santa->PickupOutcome(5);
    EXPECT_TRUE(speaking(santa->pickupAudios[5])) << "waiting out voDelay";
    // Long enough for the line to have finished, but still inside the cooldown, so the cookie's
    // line is refused for the cooldown alone.
    seconds(1.6);
    EXPECT_FALSE(speaking(santa->pickupAudios[5]));
    santa->EatCookie();
    EXPECT_FALSE(speaking(santa->cookieAudio))
        << "within pickupAudioCooldown + voDelay of the last line";
    EXPECT_TRUE(santa->cookieAudio2->isPlaying());
    // Now 2.1 seconds after the first line. The refused cookie line must not have restarted the
    // cooldown, or this one would be refused too.
    seconds(0.5);
    santa->PickupOutcome(6);
    EXPECT_TRUE(speaking(santa->pickupAudios[6])) << "two seconds after the first line";
}

TEST_F(Santa, AFootOnTheTerrainStompsOncePerStep) {
    build(false);
    Object& puffs = scene->createObject("Puffs", holder);
    auto& walk = puffs.addComponent<ParticleSystem>();
    // No particles of its own accord and a lifetime longer than the test, so the particle count
    // equals the number of stomps so far.
    walk.emission.rateOverTime = 0;
    walk.main.startLifetime = 10;
    santa->walkParticles = walk;
    Object& foot = scene->createObject("LeftFoot", &santa->object());
    foot.setLayer(SantaControlScript::SANTA_LAYER);  // as in the template
    foot.setLocalPosition({-0.15f, 0.5f, 0});
    sphere(foot, 0.1f, true);
    auto& detector = foot.addComponent<SantaLegAnimationDetectorScript>();
    detector.santa = *santa;
    wake();
    frames(3);
    EXPECT_EQ(walk.particleCount(), 0);
    // The foot stays down for three frames a step, yet adds one particle: contact counts when it
    // begins, and lifting the foot arms the detector again.
    for (int step = 0; step < 3; ++step) {
        foot.setLocalPosition({-0.15f, 0.05f, 0});
        frames(3);
        foot.setLocalPosition({-0.15f, 0.5f, 0});
        frames(3);
    }
    EXPECT_EQ(walk.particleCount(), 3);
    EXPECT_FALSE(detector.legDown);
    // Calling the step directly adds a particle as well, with no foot on the ground.
    santa->AnimationLegStep(1);
    EXPECT_EQ(walk.particleCount(), 4);
}

}  // namespace santa_test
