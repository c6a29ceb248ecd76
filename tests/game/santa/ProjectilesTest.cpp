/*
 * Throws snowballs and flares and lights fires in the fixture's scene, then checks what they do to
 * snowmen, walls and the level's statistics. Most tests build without a level, so that snowmen
 * stand still and ranges stay as set; those about upgrades and reports build one and start the
 * game. Health is read before and after a stretch of simulated time, which turns the loss into a
 * melting speed. Projectiles remove themselves, so tests follow them through Ref handles that turn
 * false once the object is gone.
 */
#include "SantaFixture.h"

#include "game/santa/MeltingAreaScript.h"

namespace santa_test {

// Adds a tagged burst to the snowball template, and helpers that place a ball, a fire or a flare
// in the running scene.
class Projectiles : public SantaFixture {
  protected:
    void SetUp() override {
        SantaFixture::SetUp();
        Object& burst = templates.createObject("Burst");
        // Copies carry the tag, so bursts() can count them in the scene; the template itself lives
        // in another scene and is not counted.
        burst.setTag("Burst");
        snowballTemplate->getComponent<SnowballScript>()->hitTemplate = burst;
    }

    // The Ref lets a test ask whether the ball still exists; a plain pointer would dangle once it
    // is removed.
    Ref<SnowballScript> throwBall(Vec3 from, Vec3 direction) {
        Object& o = scene->instantiate(*snowballTemplate, from, lookRotation(direction));
        return Ref<SnowballScript>(*o.getComponent<SnowballScript>());
    }

    size_t bursts() const { return scene->findAllWithTag("Burst").size(); }

    // Trigger radius and range are set to the same value, so the volume that notices snowmen
    // matches the distance that scales the melt. The scene owns the area.
    MeltingAreaScript& fire(Vec3 at, float range, float meltingSpeed) {
        Object& o = scene->createObject("Fire");
        o.setPosition(at);
        auto& area = o.addComponent<MeltingAreaScript>();
        area.trigger = sphere(o, range, true);
        area.range = range;
        area.meltingSpeed = meltingSpeed;
        return area;
    }

    // A flare thrown without a game, landed and held where it lies.
    FlareScript* landedFlare() {
        build(false);
        wake();
        Object& o = scene->instantiate(*flareTemplate, Vec3(10, 0.2f, 10), lookRotation({0, 0, 1}));
        auto* flare = o.getComponent<FlareScript>();
        seconds(1.0);
        // Kinematic from here on, so snowmen placed around it cannot push it and distances
        // measured from it hold. The scene owns the flare, so the pointer is good only while it
        // burns.
        flare->flareBody->setKinematic(true);
        return flare;
    }
};

TEST_F(Projectiles, ASnowballBurstsOnTheTerrainAndBouncesOffAnythingElse) {
    build(false);
    // On layer 0 rather than the terrain's. Its top is at 3 and it is 3 high, so it stands on the
    // ground, with the near face at z 13.75.
    box(*scene, "Wall", {20, 3, 14}, {4, 3, 0.5f}, 0, holder);
    wake();

    Ref<SnowballScript> down = throwBall({10, 1, 10}, {0, -1, 0.2f});
    // Ends as soon as the ball is gone and gives it half a second at most.
    for (int i = 0; i < 30 && down; ++i) frame();
    EXPECT_FALSE(down) << "removed on the terrain";
    EXPECT_EQ(bursts(), 1u);

    Ref<SnowballScript> wall = throwBall({20, 1, 10}, {0, 0, 1});
    seconds(0.6);
    ASSERT_TRUE(wall) << "a wall only bounces it";
    EXPECT_LT(wall->ballBody->velocity().z, 0.0f) << "on its way back";
    EXPECT_EQ(bursts(), 1u);
    seconds(1.5);
    EXPECT_FALSE(wall) << "gone after its flight time";
    EXPECT_EQ(bursts(), 1u) << "without a burst";
}

// Damage is set on the thrown ball before its first frame, in place of the template's value: 5 - 2
// leaves 3.
TEST_F(Projectiles, ASnowballDamagesTheSnowmanItHits) {
    build(false);
    wake();
    SnowmanScript& s = snowman({10, 0, 14}, 5);
    seconds(0.5);
    Ref<SnowballScript> ball = throwBall({10, 1.1f, 10}, {0, 0, 1});
    ball->damage = 2;
    ball->weaponType = WeaponType::MachineGun;
    for (int i = 0; i < 60 && ball; ++i) frame();
    EXPECT_FALSE(ball);
    EXPECT_FLOAT_EQ(s.Health(), 3.0f);
    EXPECT_EQ(bursts(), 1u);
}

// The melt is the distance over the range: 1 of 4 gives 0.25 and 2 of 4 gives 0.5. At 4.3 the
// snowman's centre is outside but its body still reaches in, and the speed stops at the full 1.
TEST_F(Projectiles, MeltingGrowsFromTheCentreToTheRim) {
    build(false);
    wake();
    Vec3 centre{10, 0, 10};
    fire(centre, 4, 1);
    struct Case {
        float distance;
        float perSecond;
    };
    const Case cases[] = {{0, 0}, {1, 0.25f}, {2, 0.5f}, {4.3f, 1}};
    std::vector<SnowmanScript*> snowmen;
    float angle = 0;
    for (const Case& c : cases) {
        snowmen.push_back(
            &snowman(centre + Vec3(std::cos(angle), 0, std::sin(angle)) * c.distance, 100));
        // Spreads the snowmen round the fire so that their bodies do not touch and push one
        // another off their distances.
        angle += 1.6f;
    }
    // Gives the volume time to notice them all before measuring. With 100 health none is finished
    // off on the way.
    seconds(1.0);
    std::vector<float> before;
    for (auto* s : snowmen) before.push_back(s->Health());
    seconds(2.0);
    for (size_t i = 0; i < snowmen.size(); ++i)
        EXPECT_NEAR(before[i] - snowmen[i]->Health(), 2.0f * cases[i].perSecond, 0.02f)
            << cases[i].distance;
}

TEST_F(Projectiles, LeavingTheVolumeStopsTheMeltAndTheDestroyedAreDropped) {
    build(false);
    wake();
    MeltingAreaScript& area = fire({10, 0, 10}, 4, 1);
    SnowmanScript& walker = snowman({12, 0, 10}, 100);
    SnowmanScript& doomed = snowman({8, 0, 10}, 100);
    seconds(1.0);
    ASSERT_EQ(area.SnowmenInRange().size(), 2u);
    walker.object().setPosition({20, 0, 10});
    // The area has to see the snowman leave first; health read before this frame could still
    // include a last step of melt.
    frame();
    float health = walker.Health();
    seconds(1.0);
    EXPECT_FLOAT_EQ(walker.Health(), health);
    EXPECT_EQ(area.SnowmenInRange().size(), 1u);
    scene->destroy(doomed.object());
    // Time for the object to go and for the area to drop it from its list.
    frames(2);
    EXPECT_TRUE(area.SnowmenInRange().empty());
}

// A list that survived being switched off would gain the same snowman again each night and melt it
// several times over, so both the count and the speed are checked.
TEST_F(Projectiles, AnAreaSwitchedOffAndOnForgetsWhoWasInside) {
    build(false);
    wake();
    MeltingAreaScript& area = fire({10, 0, 10}, 4, 1);
    SnowmanScript& inside = snowman({12, 0, 10}, 100);
    seconds(0.5);
    // Three nights: the lantern goes off and on with a snowman inside it the whole time.
    for (int night = 0; night < 3; ++night) {
        area.setEnabled(false);
        frames(2);
        area.setEnabled(true);
        frames(2);
    }
    EXPECT_EQ(area.SnowmenInRange().size(), 1u) << "listed once, melted at one speed";
    float health = inside.Health();
    seconds(1.0);
    EXPECT_NEAR(health - inside.Health(), 0.5f, 0.02f);  // half-way to the rim: half speed

    // Switched off, moved far away and on again: the snowman is no longer inside.
    area.setEnabled(false);
    frames(2);
    // About 37 units from the snowman. The move happens while the area is off, so it cannot count
    // on seeing him leave.
    area.object().setPosition({49, 0, 10});
    area.setEnabled(true);
    frames(2);
    health = inside.Health();
    seconds(1.0);
    EXPECT_FLOAT_EQ(inside.Health(), health);
    EXPECT_TRUE(area.SnowmenInRange().empty());
}

// The range of 4 asked for here is overwritten by the level's upgrade value, 0 at the start, so
// even a snowman one unit away keeps its health.
TEST_F(Projectiles, WithoutFireUpgradesTheLevelsFiresMeltNothing) {
    build(true);
    wake();
    ASSERT_TRUE(tree->StartGame());
    MeltingAreaScript& area = fire({10, 0, 10}, 4, 1);
    SnowmanScript& s = snowman({11, 0, 10}, 10);
    seconds(2.0);
    EXPECT_FLOAT_EQ(area.range, 0.0f) << "FireRange 0 at level 0";
    EXPECT_FLOAT_EQ(s.Health(), 10.0f);
}

// Three snowmen with 1 health stand 3 units out and are handed the level, since without it they
// report no defeat. The flare counts them as they fall, but its best-of figure reaches the
// statistics only when it is removed.
TEST_F(Projectiles, AFlareCountsTheSnowmenItFinishesOffOnceAndReportsThemWhenItGoes) {
    build(true);
    wake();
    ASSERT_TRUE(tree->StartGame());
    Object& o = scene->instantiate(*flareTemplate, Vec3(10, 0.2f, 10), lookRotation({0, 0, 1}));
    Ref<FlareScript> flare(*o.getComponent<FlareScript>());
    seconds(1.0);  // thrown, landed
    Vec3 at = flare->object().position();
    for (int i = 0; i < 3; ++i) {
        // About 120 degrees apart, so the three surround the flare without touching.
        float a = 2.1f * static_cast<float>(i);
        snowman(at + Vec3(std::cos(a), 0, std::sin(a)) * 3.0f, 1, true);
    }
    seconds(3.0);
    EXPECT_EQ(flare->DefeatedSnowmans(), 3u);
    EXPECT_EQ(tree->Statistics().defeatedSnowmansFlare, 3u);
    EXPECT_EQ(tree->Statistics().mostDefeatedSnowmansSingleFlare, 0u)
        << "reported when the flare goes";

    EXPECT_FLOAT_EQ(flare->LightFadeOutTime(), 13.5f);
    double start = flare->StartTime();
    float brightest = 0;
    // Stops just short of the 13.5 s fade, so the brightest value comes from the burning time
    // alone.
    while (Time::time() < start + 13.4) {
        frame();
        brightest = std::max(brightest, flare->LightIntensity());
    }
    EXPECT_GT(brightest, 0.1f) << "flickers while it burns";
    while (Time::time() < start + 14.5) frame();
    EXPECT_FLOAT_EQ(flare->LightIntensity(), 0.0f) << "dies away after 13.5 s";
    ASSERT_TRUE(flare);
    while (Time::time() < start + 15.1) frame();
    EXPECT_FALSE(flare) << "lives 15 s";
    EXPECT_EQ(tree->Statistics().mostDefeatedSnowmansSingleFlare, 3u);
}

TEST_F(Projectiles, ASnowmanRightOnAFlareTakesNoDamage) {
    FlareScript* flare = landedFlare();
    Vec3 at = flare->object().position();
    SnowmanScript& onTop = snowman({at.x, at.y, at.z}, 10);
    // 4.2 is past the range of 4 but within reach of the body, so this one melts at the full 3 per
    // second while the one at the centre loses nothing.
    SnowmanScript& rim = snowman(at + Vec3(4.2f, 0, 0), 10);
    seconds(1.0);
    float a = onTop.Health(), b = rim.Health();
    seconds(1.0);
    EXPECT_FLOAT_EQ(onTop.Health(), a);
    EXPECT_NEAR(b - rim.Health(), 3.0f, 0.05f) << "meltingSpeed per second at the rim";
}

// The flare's range is a distance test: the snowman's body within range plus
// its half metre melts, one further out does not, and one that leaves stops.
TEST_F(Projectiles, AFlareMeltsOnlyTheSnowmenWithinItsRange) {
    // With a range of 4 and half a metre of body the limit is 4.5, so 4.4 melts and 5.0 does not.
    FlareScript* flare = landedFlare();
    const Vec3 at = flare->object().position();
    SnowmanScript& edge = snowman(at + Vec3(0, 0, 4.4f), 10);
    SnowmanScript& out = snowman(at + Vec3(0, 0, -5.0f), 10);
    SnowmanScript& leaving = snowman(at + Vec3(3.0f, 0, 0), 10);
    seconds(1.0);
    EXPECT_LT(edge.Health(), 10.0f);
    EXPECT_FLOAT_EQ(out.Health(), 10.0f);
    const float melted = leaving.Health();
    EXPECT_LT(melted, 10.0f);
    leaving.object().setPosition(at + Vec3(8.0f, 0, 0));
    seconds(1.0);
    // One frame at 3 per second is 0.05, the most that may still be lost after the move.
    EXPECT_NEAR(leaving.Health(), melted, 0.06f) << "at most the step it left in";
}

}  // namespace santa_test
