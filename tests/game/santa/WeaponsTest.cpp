/*
 * Checks how Santa chooses a target, when he may fire, how he changes weapons and how reload times
 * behave. Snowmen are placed around him and given half a second to grow before they count as
 * targets; the loop then aims, fires and counts down ammunition by itself as frames pass. Firing
 * always needs a clear line of sight, while aiming needs one only when there are several
 * candidates. The tests read the outcome from the target, the ammunition, the snowballs in the
 * scene and the time of the next shot.
 */
#include "SantaFixture.h"

#include "engine/physics/PhysicsWorld.h"

#include <set>

namespace santa_test {

using Weapons = SantaFixture;

TEST_F(Weapons, ASingleDetectedSnowmanBehindAWallIsAimedAtButNotShot) {
    build(false);
    Object& wall = box(*scene, "Wall", {0, 3, -2}, {8, 3, 0.5f}, 0, holder);
    wake();
    SnowmanScript& s = snowman({0, 0, 2});
    seconds(0.5);  // grown
    // Rules out the snowman's own state as the reason for holding fire, which leaves the wall.
    ASSERT_FALSE(s.DontShoot());
    ASSERT_EQ(santa->TargetSnowmans().size(), 1u);
    EXPECT_FALSE(santa->IsInLineOfSight(s, 12));
    seconds(1.0);
    EXPECT_EQ(santa->Target(), &s) << "the only candidate needs no line of sight";
    EXPECT_FLOAT_EQ(santa->WeaponAimWeight(), 1.0f) << "the arms come up";
    EXPECT_EQ(count<SnowballScript>(), 0u) << "but nothing is fired through the wall";

    scene->destroy(wall);
    frame();
    EXPECT_TRUE(santa->IsInLineOfSight(s, 12));
    // A little more than the pistol's half-second interval, so a shot has to come even if a reload
    // has just begun.
    seconds(0.6);
    EXPECT_GT(count<SnowballScript>(), 0u);
}

TEST_F(Weapons, WithTwoCandidatesTheNearestInSightWins) {
    build(false);
    // Covers the negative x side, leaving the snowman at x 3 in view.
    box(*scene, "Wall", {-1.8f, 3, -3}, {2, 3, 0.5f}, 0, holder);
    wake();
    SnowmanScript& hidden = snowman({-3, 0, -1});  // nearest, behind the wall
    SnowmanScript& seen = snowman({3, 0, 2});
    seconds(0.5);  // grown
    frame();
    EXPECT_EQ(santa->Target(), &seen);

    // Out of range of the active weapon: no longer qualifies, the target stays as it was.
    gun(WeaponType::Pistol).range = 2;
    frame();
    EXPECT_EQ(santa->Target(), &seen);
    (void)hidden;
}

// The two stand at x 3 and -3 with the same z, so neither is nearer, and the order of detection
// decides.
TEST_F(Weapons, EqualDistancesKeepTheSnowmanDetectedFirst) {
    build(false);
    // Hides both until they are grown, so that they come into sight together and the choice is a
    // real tie.
    Object& wall = box(*scene, "Wall", {0, 3, -4}, {10, 3, 0.5f}, 0, holder);
    wake();
    SnowmanScript& first = snowman({3, 0, -2});
    // Gives the first snowman time to enter the detected list before the second exists.
    frames(2);
    SnowmanScript& second = snowman({-3, 0, -2});
    seconds(0.5);  // grown
    ASSERT_EQ(santa->TargetSnowmans().size(), 2u);
    ASSERT_EQ(santa->TargetSnowmans().front().get(), &first);
    EXPECT_EQ(santa->Target(), nullptr) << "two candidates, neither in sight";
    scene->destroy(wall);
    frames(2);
    EXPECT_EQ(santa->Target(), &first);
    (void)second;
}

// The two stand in line: the ray towards the far one stops at the near one, so it is out of sight
// although 12 units would reach it. The range of 3 is too short even for the near one.
TEST_F(Weapons, LineOfSightNeedsTheSnowmanItselfWithinRange) {
    build(false);
    wake();
    SnowmanScript& near = snowman({0, 0, -2});
    SnowmanScript& behind = snowman({0, 0, 2});
    seconds(0.5);  // grown
    struct Case {
        SnowmanScript* s;
        float range;
        bool sight;
    };
    for (Case c : {Case{&near, 12, true}, Case{&near, 3.0f, false}, Case{&behind, 12, false}})
        EXPECT_EQ(santa->IsInLineOfSight(*c.s, c.range), c.sight)
            << c.s->object().position().z << " " << c.range;
}

// Snowmen wholly beyond the range are out of sight without a ray cast: across
// the edge of the range the answer must be the ray's, scaled snowmen too.
TEST_F(Weapons, LineOfSightAtTheEdgeOfTheRangeIsTheRays) {
    build(false);
    wake();
    SnowmanScript& close = snowman({3, 0, -6});
    SnowmanScript& far = snowman({-7.5f, 0, -6});
    SnowmanScript& big = snowman({0, 0, 0});
    seconds(0.5);  // grown
    big.object().setLocalScale(Vec3(2.0f));
    // Works out the expected answer by a plain cast towards the aim position. The hit must be this
    // very snowman, so anything solid in front of it means no sight.
    auto ray = [&](SnowmanScript& s, float range) {
        Vec3 from = santa->aimPosition->position();
        Vec3 to = s.aimPosition ? s.aimPosition->position() : s.object().position();
        auto hit = scene->system<PhysicsWorld>().raycast(
            from, to - from, range, SantaControlScript::SOLID_LAYER_MASK, true);
        return hit && hit->object == &s.object() && hit->distance <= range;
    };
    for (SnowmanScript* s : {&close, &far, &big}) {
        int seen = 0, unseen = 0;
        // Steps of 0.05 cross the snowman's surface closely enough to catch a shortcut that cuts
        // off slightly early or late.
        for (float range = 0.25f; range <= 12.0f; range += 0.05f) {
            bool expected = ray(*s, range);
            ASSERT_EQ(santa->IsInLineOfSight(*s, range), expected)
                << s->object().position().x << " " << range;
            (expected ? seen : unseen)++;
        }
        // Without both answers in the sweep, the comparison could pass without ever crossing the
        // edge.
        EXPECT_GT(seen, 0) << "the sweep reaches the snowman";
        EXPECT_GT(unseen, 0) << "and starts short of it";
    }
}

// Swapping steps through the weapon order, skips empty weapons and wraps at both ends. The pistol
// is always available, so a search with nothing else loaded ends there. Backwards from the pistol
// with shotgun and flare loaded, it wraps to the top, passes the empty Bubble and stops at Flare.
TEST_F(Weapons, SwapOrderSearchesOnAndWraps) {
    build(false);
    wake();
    struct Case {
        WeaponType from;
        std::set<WeaponType> loaded;  // besides the pistol
        bool forward;
        WeaponType to;
    };
    using W = WeaponType;
    const Case cases[] = {
        {W::Sniper,
         {W::ShotGun},
         true,
         W::Pistol},  // Flare, Bubble empty; index 0 comes first in the wrap
        {W::Pistol, {W::ShotGun, W::Flare}, true, W::ShotGun},
        {W::ShotGun, {W::ShotGun, W::Flare}, true, W::Flare},
        {W::Flare, {W::ShotGun, W::Flare}, true, W::Pistol},
        {W::Pistol, {W::ShotGun, W::Flare}, false, W::Flare},
        {W::ShotGun, {W::ShotGun}, false, W::Pistol},
        {W::Pistol, {}, true, W::Pistol},
        {W::Pistol, {}, false, W::Pistol},
        {W::Bubble, {}, true, W::Pistol},
    };
    for (const Case& c : cases) {
        // Starts at 1 to leave the pistol's ammunition alone.
        for (int i = 1; i < WEAPON_TYPE_COUNT; ++i)
            gun(static_cast<W>(i)).OverrideAmmo(c.loaded.count(static_cast<W>(i)) ? 3 : 0);
        // An empty weapon cannot be selected, so the starting one gets at least one shot. It is
        // emptied again below where the case wants it empty.
        gun(c.from).OverrideAmmo(std::max(gun(c.from).Ammo(), 1));
        santa->SwapWeapon(c.from);
        ASSERT_EQ(santa->ActiveWeapon(), c.from);
        if (!c.loaded.count(c.from) && c.from != W::Pistol) gun(c.from).OverrideAmmo(0);
        // The overload taking a bool searches in a direction; the one taking a WeaponType above
        // selects directly.
        santa->SwapWeapon(c.forward);
        EXPECT_EQ(santa->ActiveWeapon(), c.to)
            << WeaponTypeName(c.from) << (c.forward ? " forward" : " back");
    }
}

TEST_F(Weapons, DirectSelectionOfAnEmptyWeaponKeepsTheCurrentOne) {
    build(false);
    wake();
    gun(WeaponType::Sniper).OverrideAmmo(2);
    santa->SwapWeapon(WeaponType::Sniper);
    EXPECT_EQ(santa->ActiveWeapon(), WeaponType::Sniper);
    // The flare has no ammunition, so the request is dropped and the sniper stays.
    santa->SwapWeapon(WeaponType::Flare);
    EXPECT_EQ(santa->ActiveWeapon(), WeaponType::Sniper);
    // The objects follow in the next step.
    EXPECT_TRUE(gun(WeaponType::Pistol).object().activeSelf());
    frame();
    EXPECT_FALSE(gun(WeaponType::Pistol).object().activeSelf());
    EXPECT_TRUE(gun(WeaponType::Sniper).object().activeSelf());
}

// One shot empties the shotgun. With swapping on pickup enabled the highest loaded weapon follows,
// the sniper rather than the machine gun; with it disabled the pistol follows, although both are
// loaded.
TEST_F(Weapons, RunningDryFallsBackToTheHighestLoadedOrThePistol) {
    for (bool swapOnPickup : {true, false}) {
        SCOPED_TRACE(swapOnPickup);
        // A static setting, so it carries over from one build() to the next and is set on each
        // pass.
        SantaControlScript::swapWeaponOnPickup = swapOnPickup;
        build(false);
        wake();
        gun(WeaponType::ShotGun).OverrideAmmo(1);
        gun(WeaponType::MachineGun).OverrideAmmo(5);
        gun(WeaponType::Sniper).OverrideAmmo(5);
        santa->SwapWeapon(WeaponType::ShotGun);
        snowman({0, 0, -2}, 50);
        seconds(2.0);
        EXPECT_EQ(gun(WeaponType::ShotGun).Ammo(), 0);
        EXPECT_EQ(santa->ActiveWeapon(), swapOnPickup ? WeaponType::Sniper : WeaponType::Pistol);
    }
}

TEST_F(Weapons, ShotgunFiresItsBallsAndThePistolNeverRunsDry) {
    build(false);
    wake();
    SnowmanScript& s = snowman({0, 0, 2}, 500);
    seconds(0.5);  // grown
    seconds(1.0);
    ASSERT_GT(count<SnowballScript>(), 0u);
    EXPECT_EQ(gun(WeaponType::Pistol).Ammo(), SantaControlScript::PISTOL_AMMO);
    size_t pistolBalls = count<SnowballScript>();
    // At one shot every half second, a second of firing leaves at most two balls.
    EXPECT_LE(pistolBalls, 2u) << "one per shot";

    gun(WeaponType::ShotGun).OverrideAmmo(2);
    santa->SwapWeapon(WeaponType::ShotGun);
    // Stops at the first shot; the limit of 120 frames turns a gun that never fires into a failed
    // check instead of an endless loop.
    for (int i = 0; i < 120 && gun(WeaponType::ShotGun).Ammo() == 2; ++i) frame();
    ASSERT_EQ(gun(WeaponType::ShotGun).Ammo(), 1);
    std::set<SnowballScript*> shotgunBalls;
    // Pistol balls may still be in flight, so they are filtered out by weapon. One unit of
    // ammunition yields six balls.
    for (auto* b : scene->findComponents<SnowballScript>())
        if (b->weaponType == WeaponType::ShotGun) shotgunBalls.insert(b);
    EXPECT_EQ(shotgunBalls.size(), 6u) << "ShotgunBalls at upgrade level 0";
    EXPECT_LT(s.Health(), 500);
}

TEST_F(Weapons, SprintReloadsInEightTenthsOfTheTime) {
    for (bool sprint : {false, true}) {
        SCOPED_TRACE(sprint);
        build(false);
        wake();
        gun(WeaponType::MachineGun).OverrideAmmo(100);
        santa->SwapWeapon(WeaponType::MachineGun);
        // Outcome 5 is the pickup that starts the sprint.
        if (sprint) santa->PickupOutcome(5);
        snowman({0, 0, 2}, 1000);
        for (int i = 0; i < 300 && gun(WeaponType::MachineGun).Ammo() == 100; ++i) frame();
        ASSERT_EQ(gun(WeaponType::MachineGun).Ammo(), 99);
        ASSERT_EQ(santa->IsSprinting(), sprint);
        // Read in the frame of the first shot: 0.5 seconds normally, 0.8 x 0.5 = 0.4 while
        // sprinting, give or take one step.
        EXPECT_NEAR(gun(WeaponType::MachineGun).NextShotTime() - Time::time(),
                    (sprint ? 0.8 : 1.0) * 0.5, kStep + 1e-4);
    }
}

TEST_F(Weapons, SniperShotHitsHarderAndFliesFaster) {
    build(false);
    wake();
    SnowmanScript& s = snowman({0, 0, 2}, 20);
    // A single shot, so the lost health comes from one hit and the weapon is empty afterwards.
    gun(WeaponType::Sniper).OverrideAmmo(1);
    santa->SwapWeapon(WeaponType::Sniper);
    // The reference turns empty once the ball is destroyed, which is how the loop below notices
    // the impact.
    Ref<SnowballScript> ball;
    for (int i = 0; i < 300 && !ball; ++i) {
        frame();
        auto balls = scene->findComponents<SnowballScript>();
        if (!balls.empty()) ball = *balls.front();
    }
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->weaponType, WeaponType::Sniper);
    EXPECT_FLOAT_EQ(ball->force, 20.0f) << "1.25 x the template's 16";
    EXPECT_EQ(ball->damage, 5) << "FarAdditionalDamage 0 + 5";
    for (int i = 0; i < 120 && ball; ++i) frame();
    ASSERT_FALSE(ball) << "burst on the snowman";
    EXPECT_FLOAT_EQ(s.Health(), 15.0f) << "one hit";
    EXPECT_EQ(santa->ActiveWeapon(), WeaponType::Pistol) << "out of ammunition";
}

TEST_F(Weapons, ASwitchedToWeaponReloadsFullyAndSlowMotionKeepsItsRealTime) {
    build(true);
    wake();
    ASSERT_TRUE(tree->StartGame());
    gun(WeaponType::ShotGun).OverrideAmmo(3);
    santa->SwapWeapon(WeaponType::ShotGun);
    frame();
    EXPECT_NEAR(gun(WeaponType::ShotGun).NextShotTime() - Time::time(), 0.5, kStep + 1e-4);

    tree->SlowMotion();
    // The clock eases into slow motion, so it is given time to settle before the values are read.
    for (int i = 0; i < 120; ++i) frame();
    ASSERT_FLOAT_EQ(tree->GameTimeScale(), LevelManagementScript::SLOW_MOTION_TIME_SCALE);
    EXPECT_FLOAT_EQ(santa->SlowMotionCompensation(), 3.0625f);
    // On a clock running at 0.25, 3.0625 times the speed comes to about 0.77 of his normal pace in
    // real time, so he slows down far less than the rest.
    EXPECT_NEAR(santa->navMeshAgent->speed, 3.0625f * 3.5f, 1e-4f);
    EXPECT_NEAR(santa->navMeshAgent->acceleration, 3.0625f * 8.0f, 1e-4f);
    santa->SwapWeapon(WeaponType::Pistol);
    // Four steps of real time make one step of game time at a scale of 0.25, so the switch is sure
    // to be processed.
    frame(kStep * 4);  // one fixed step at the slowed clock
    EXPECT_NEAR(gun(WeaponType::Pistol).NextShotTime() - Time::time(), 0.5 * 0.25, kStep + 1e-4)
        << "shotInterval x 0.25 game seconds, the same real time";
}

}  // namespace santa_test
