/*
 * Hands Santa the pickup outcomes 0 to 7 directly, with no present involved, and checks what they
 * do to his ammunition, weapon, sprint, slow motion and bubbles. A test builds the scene asleep
 * through the fixture, wakes it, applies outcomes and then moves simulated time on by whole
 * frames, so deadlines can be compared with the clock. The bubble tests follow the meter through
 * its half-second warm-up, the ten seconds it lasts and the areas it leaves on the ground. The
 * last test leaves Santa's outcomes aside and runs the popping sounds on a particle system of its
 * own.
 */
#include "SantaFixture.h"

#include "engine/particles/ParticleSystem.h"
#include "game/santa/BubbleParticleSFXScript.h"

namespace santa_test {

using PickupEffects = SantaFixture;

// Outcomes 0 to 4 are ammunition and are tried with swapping on and off; 5 to 7 then run one after
// another in a single started game.
TEST_F(PickupEffects, EachOutcomeOfTheRoll) {
    using W = WeaponType;
    struct Case {
        int k;
        W weapon;       // active afterwards with swapping on
        W gunWithAmmo;  // the weapon whose ammunition changes
        int ammo;
    };
    const Case ammunition[] = {
        {0, W::ShotGun, W::ShotGun, 10}, {1, W::MachineGun, W::MachineGun, 50},
        {2, W::Sniper, W::Sniper, 10},   {3, W::Flare, W::Flare, 6},
        {4, W::Bubble, W::Bubble, 10},  // a full meter of ten seconds
    };
    for (bool swapOnPickup : {true, false}) {
        for (const Case& c : ammunition) {
            SCOPED_TRACE(testing::Message() << "k " << c.k << " swap " << swapOnPickup);
            // A static switch that outlives the scenes built in this loop; the fixture puts it
            // back to true when the test ends.
            SantaControlScript::swapWeaponOnPickup = swapOnPickup;
            // Built anew for each outcome, so that ammunition and multiplier start over and one
            // pickup brings the multiplier from 1 to exactly 1.005.
            build(false);
            wake();
            double before = Time::time();
            santa->PickupOutcome(c.k);
            EXPECT_EQ(santa->ActiveWeapon(), swapOnPickup ? c.weapon : W::Pistol);
            EXPECT_EQ(gun(c.gunWithAmmo).Ammo(), c.ammo);
            EXPECT_DOUBLE_EQ(santa->JumpUntilTime(), before + 0.5) << "Santa hops";
            EXPECT_FLOAT_EQ(santa->AmmoMultiplier(), 1.005f);
        }
    }

    build(true);
    wake();
    ASSERT_TRUE(tree->StartGame());
    double now = Time::time();
    santa->PickupOutcome(5);
    EXPECT_DOUBLE_EQ(santa->SprintUntilTime(), now + 25);
    frame();
    EXPECT_TRUE(santa->IsSprinting());
    EXPECT_NEAR(santa->navMeshAgent->speed, 5.0f, 1e-5f) << "sprintSpeed by day";

    santa->PickupOutcome(6);
    frame();
    EXPECT_TRUE(tree->AreSnowmansSlowedDown());

    double reload = gun(W::Pistol).NextShotTime();
    santa->PickupOutcome(7);
    // Three quarters of the fixture's 0.5 s shot interval, so the next shot comes 0.375 s sooner.
    // The Pistol is still in hand because the loop above ended with swapping off.
    EXPECT_DOUBLE_EQ(gun(W::Pistol).NextShotTime(), reload - 0.75 * 0.5)
        << "the reload under way comes forward";
    frames(10);
    EXPECT_TRUE(tree->IsSlowMotion());
}

// Outcome 7 needs the level controller: without one neither the time scale nor the Pistol's reload
// moves, though the outcome itself is the one that shortens it in a game.
TEST_F(PickupEffects, SlowMotionPickupWithoutALevelChangesNothing) {
    build(false);
    wake();
    double reload = gun(WeaponType::Pistol).NextShotTime();
    santa->PickupOutcome(7);
    frames(10);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_DOUBLE_EQ(gun(WeaponType::Pistol).NextShotTime(), reload);
}

// The multiplier rises by 0.005 a pickup, so it is about 1.5 after 100 and 2 after 200: 10 shells
// become 15 and then 20. Flares hold at 6 * 1.5 = 9, where doubling would give 12.
TEST_F(PickupEffects, AmmunitionGrowsWithEveryPickupAndFlaresStopAtOneAndAHalf) {
    SantaControlScript::swapWeaponOnPickup = false;
    struct Case {
        int pickupsBefore;
        int k;
        WeaponType type;
        int amount;
    };
    const Case cases[] = {
        {0, 0, WeaponType::ShotGun, 10},   {100, 0, WeaponType::ShotGun, 15},
        {100, 3, WeaponType::Flare, 9},    {100, 1, WeaponType::MachineGun, 75},
        {200, 0, WeaponType::ShotGun, 20}, {200, 3, WeaponType::Flare, 9},
        {200, 2, WeaponType::Sniper, 20},
    };
    for (const Case& c : cases) {
        // A new Santa for each row, since multiplier and ammunition would otherwise carry over
        // from the row before.
        build(false);
        wake();
        // Sprint pickups grow the multiplier and add no ammunition.
        for (int i = 0; i < c.pickupsBefore; ++i) santa->PickupOutcome(5);
        santa->PickupOutcome(c.k);
        EXPECT_EQ(gun(c.type).Ammo(), c.amount)
            << "after " << c.pickupsBefore << " pickups, k " << c.k;
    }
}

// Of the 3 s, 0.5 go to the warm-up and 2.5 drain the meter to 7.5, which the gun shows rounded up
// as 8. The second pickup sets the meter to 10 rather than adding to 17.5.
TEST_F(PickupEffects, BubblePickupRefillsTheMeterWithoutStacking) {
    build(false);
    wake();
    santa->PickupOutcome(4);
    ASSERT_EQ(santa->ActiveWeapon(), WeaponType::Bubble);
    seconds(3.0);
    EXPECT_NEAR(santa->BubblesDuration(), 10.0f - 2.5f, 0.05f)
        << "drains after the half-second warm-up";
    EXPECT_EQ(gun(WeaponType::Bubble).Ammo(), 8) << "seconds left, taken up";
    santa->PickupOutcome(4);
    EXPECT_FLOAT_EQ(santa->BubblesDuration(), 10.0f);
    EXPECT_EQ(gun(WeaponType::Bubble).Ammo(), 10);
}

TEST_F(PickupEffects, StandingStillRefreshesOneAreaAndWalkingLaysATrail) {
    build(false);
    wake();
    santa->PickupOutcome(4);
    seconds(0.4);
    EXPECT_TRUE(santa->BubbleAreas().empty()) << "still warming up";
    EXPECT_FALSE(santa->BubblesEmitting());
    seconds(2.0);
    ASSERT_EQ(santa->BubbleAreas().size(), 1u);
    EXPECT_TRUE(santa->BubblesEmitting());
    // The tolerance is one frame and a little, because the refresh may lie up to a step behind the
    // clock read here.
    EXPECT_NEAR(santa->BubbleAreas()[0].dissapearTime, Time::time() + 20, kStep + 1e-4)
        << "refreshed every step";
    EXPECT_FLOAT_EQ(santa->MinBubbleAreaDistanceSqr(), 16.0f) << "two radii of the template apart";

    // Walking: Santa has no navigation mesh here, so his object is moved by hand.
    for (int i = 0; i < 300; ++i) {
        // 300 steps of 0.05 cover 15 units in 5 s, enough for new areas every 4 units. The meter
        // lasts through it, with about 1.9 s used before, and areas live 20 s, so none expires
        // during the walk.
        santa->object().translate({0.05f, 0, 0});
        frame();
    }
    const auto& areas = santa->BubbleAreas();
    ASSERT_GE(areas.size(), 3u);
    for (size_t a = 0; a < areas.size(); ++a)
        for (size_t b = a + 1; b < areas.size(); ++b) {
            Vec3 d = areas[a].position - areas[b].position;
            EXPECT_GT(glm::dot(d, d), 16.0f);
        }
    // Santa's own list and the scene must agree, so no area is left standing that he has lost
    // track of.
    EXPECT_EQ(count<BubbleAreaScript>(), areas.size());
}

// One second is past the warm-up, so an area exists when the Pistol is chosen. From then on
// nothing refreshes it and its deadline stays fixed.
TEST_F(PickupEffects, AreasOutliveTheMeterAndGoWhenTheirTimeIsUp) {
    build(false);
    wake();
    santa->PickupOutcome(4);
    seconds(1.0);
    ASSERT_EQ(santa->BubbleAreas().size(), 1u);
    santa->SwapWeapon(WeaponType::Pistol);
    frame();
    double gone = santa->BubbleAreas()[0].dissapearTime;
    float left = santa->BubblesDuration();
    while (Time::time() < gone - 0.1) frame();
    EXPECT_EQ(count<BubbleAreaScript>(), 1u);
    EXPECT_FLOAT_EQ(santa->BubblesDuration(), left) << "the meter only drains while selected";
    // The loop stopped at most 0.1 s before the deadline, so this carries the clock past it.
    seconds(0.2);
    EXPECT_TRUE(santa->BubbleAreas().empty());
    EXPECT_EQ(count<BubbleAreaScript>(), 0u);
}

// 0.3 s lies inside the 0.5 s warm-up, so neither the meter nor the ground has been touched when
// he switches.
TEST_F(PickupEffects, SwitchingAwayWithinTheWarmUpUsesNoBubbles) {
    build(false);
    wake();
    santa->PickupOutcome(4);
    seconds(0.3);
    santa->SwapWeapon(WeaponType::Pistol);
    seconds(1.0);
    EXPECT_FLOAT_EQ(santa->BubblesDuration(), 10.0f);
    EXPECT_TRUE(santa->BubbleAreas().empty());
}

// Warm-up and full meter together take 10.5 s, so 11 s empties it. Of the other guns the Sniper
// has been given 4 rounds, and the choice falls there rather than on the Pistol.
TEST_F(PickupEffects, AnEmptyMeterFallsBackToAnotherWeapon) {
    build(false);
    wake();
    gun(WeaponType::Sniper).OverrideAmmo(4);
    santa->PickupOutcome(4);
    seconds(11.0);
    EXPECT_FLOAT_EQ(santa->BubblesDuration(), 0.0f);
    EXPECT_EQ(gun(WeaponType::Bubble).Ammo(), 0);
    EXPECT_EQ(santa->ActiveWeapon(), WeaponType::Sniper);
}

}  // namespace santa_test

namespace santa_test {

TEST_F(PickupEffects, EveryBubblePopsOnceAndOldSeedsLeaveOnePerFifthOfASecond) {
    build(false);
    Object& o = scene->createObject("Bubbles", holder);
    auto& bubbles = o.addComponent<ParticleSystem>();
    // No steady emission, so the five bubbles emitted by hand are the whole supply and the pop
    // count is exact.
    bubbles.emission.rateOverTime = 0;
    bubbles.main.startLifetime = 1;
    bubbles.main.startSpeed = 0;
    auto& pops = o.addComponent<BubbleParticleSFXScript>();
    pops.bubbleParticles = bubbles;
    wake();
    bubbles.emit(5);
    // Bubbles live 1 s; the pops are expected between 0.7 and 0.9 s, shortly before that life
    // ends. Five seeds at a fifth of a second each take 1 s to forget, so some are gone at 1.4 s
    // and none remains at 2.4 s.
    seconds(0.7);
    EXPECT_EQ(pops.Pops(), 0);
    seconds(0.2);
    EXPECT_EQ(pops.Pops(), 5);
    EXPECT_EQ(pops.RememberedSeeds(), 5u);
    seconds(0.5);
    EXPECT_EQ(pops.Pops(), 5) << "once each";
    EXPECT_LT(pops.RememberedSeeds(), 5u);
    seconds(1.0);
    EXPECT_EQ(pops.RememberedSeeds(), 0u);
}

}  // namespace santa_test
