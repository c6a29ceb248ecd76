/*
 * Checks how the tree script paces the snowmen: when they spawn, how many may live at once, how
 * fast and tough they are, and which spawn points a coordinated wave may use. The long tests
 * advance the game frame by frame and sample the tree as they go, because its limits follow the
 * clock and the time Santa stands still. A Pacer keeps Santa moving where that punishment must
 * stay out of the result. The other tests call the scripts directly and read the values that
 * change.
 */
#include "LevelFixture.h"

namespace level_test {

using Waves = LevelFixture;

TEST_F(Waves, DefaultScheduleWithSantaAlwaysMoving) {
    santa->object().addComponent<Pacer>();
    tree->startPresentCount = 60;  // enough presents for the whole run
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    double start = Time::time();

    double firstSpawn = -1;
    int mostBefore60 = 0, mostAfter60 = 0;
    std::vector<double> rises;
    int count = tree->snowmanMaxCount;
    // Runs a little past the last rise expected, at 258.6 s.
    while (Time::time() - start < 262) {
        frame();
        double t = Time::time() - start;
        // A negative value means no spawn yet, so only the first time is kept.
        if (firstSpawn < 0 && tree->SnowmenSpawned() > 0) firstSpawn = t;
        (t < 60 ? mostBefore60 : mostAfter60) =
            std::max(t < 60 ? mostBefore60 : mostAfter60, tree->SnowmanCount());
        // Any change of the limit is noted with its time, and a drop would be noted too and break
        // the expected count of four.
        if (tree->snowmanMaxCount != count) {
            count = tree->snowmanMaxCount;
            rises.push_back(t);
        }
        ASSERT_LT(tree->StayingStillPunishment(), 5.0f) << "Santa keeps moving";
    }
    EXPECT_GE(firstSpawn, 3.0);
    // One extra frame is allowed, because a spawn is noticed only when the frame is sampled.
    EXPECT_LE(firstSpawn, 6.0 + 1.0 / 60);
    EXPECT_LE(mostBefore60, 3);
    EXPECT_EQ(mostAfter60 >= 4, true) << "a fourth snowman may live from 60 s on";
    ASSERT_EQ(rises.size(), 4u);
    // After the first rise at 60 s the gaps are 60, 66 and 72.6 s, each 1.1 times the one before.
    const double expected[] = {60, 120, 186, 258.6};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(rises[i], expected[i], 0.05) << "rise " << i;
}

TEST_F(Waves, StandingStillRaisesCountSpeedAndHealthAndMovingLowersThem) {
    tree->startPresentCount = 60;
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    double start = Time::time();
    // Subtracts the speed that the time of day alone gives, a blend from night speed at 0 to day
    // speed at 1. What remains is the part added by the punishment.
    auto extraSpeed = [&] {
        float base = tree->snowmanNightSpeed +
                     (tree->snowmanDaySpeed - tree->snowmanNightSpeed) * tree->TimeOfDay();
        return tree->SnowmanSpeed() - base;
    };
    struct Case {
        double at;
        float punishment;
        int health;  // base health new snowmen get
    };
    // The punishment grows by one per second and stops at 60, so the case at 70 s still expects 60
    // and an extra speed of 6. Health gains one point per 20: at 60 it is 3 + 3 = 6.
    for (Case c : {Case{10, 10, 3}, Case{20, 20, 4}, Case{60, 60, 6}, Case{70, 60, 6}}) {
        while (Time::time() - start < c.at) frame();
        EXPECT_NEAR(tree->StayingStillPunishment(), c.punishment, 0.05f) << c.at;
        EXPECT_NEAR(extraSpeed(), 0.1f * tree->StayingStillPunishment(), 1e-3f) << c.at;
        // The newest snowman got the extra health of its moment.
        if (!tree->Snowmans().empty() && c.at >= 20) {
            int newest = tree->Snowmans().back()->baseHealth;
            // The newest snowman may have spawned just before the last step up, so one point less
            // is accepted.
            EXPECT_GE(newest, c.health - 1) << c.at;
            EXPECT_LE(newest, c.health) << c.at;
        }
    }
    // From here Santa moves for ten seconds, which should bring the punishment from 60 down to
    // about 50.
    santa->object().addComponent<Pacer>();
    float before = tree->StayingStillPunishment();
    while (Time::time() - start < 80) frame();
    EXPECT_NEAR(tree->StayingStillPunishment(), before - 10.0f, 1.0f)
        << "one per second of game clock";
}

TEST_F(Waves, CoordinatedWaveSpawnsOnlyWithinSixtyDegreesOfItsMarker) {
    // Spawns at 0, 30, 59, 61, 90 and 180 degrees from the marker at +z.
    tree->snowmanSpawns.clear();
    for (float deg : {0.0f, 30.0f, 59.0f, 61.0f, 90.0f, 180.0f}) {
        Object& s = scene->createObject("S", holder);
        // The angle runs from +z towards +x, hence sine for x and cosine for z: 0 degrees gives
        // (0, 0, 20) and 90 gives (20, 0, 0).
        float a = deg * kDeg2Rad;
        s.setPosition({20.0f * std::sin(a), 0, 20.0f * std::cos(a)});
        tree->snowmanSpawns.emplace_back(s);
    }
    // A high limit, a short gap and a large pile produce many spawns, so that enough of them fall
    // within waves.
    tree->snowmanCoordinationInterval = 60;
    tree->snowmanMaxCount = 30;
    tree->snowmanMinInterval = 1.0f;
    tree->startPresentCount = 200;
    santa->object().addComponent<Pacer>();
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    int seen = 0;
    std::vector<SnowmanScript*> known;
    while (Time::time() < 90) {
        frame();
        for (auto& s : tree->Snowmans()) {
            // A snowman is judged once, in the frame it is first seen, because a wave may begin or
            // end later in its life.
            if (!s || std::find(known.begin(), known.end(), s.get()) != known.end()) continue;
            known.push_back(s.get());
            if (!tree->OngoingSnowmanCoordination()) continue;
            // The exit stands for the spawn point here, as the snowman itself may already have
            // moved.
            Vec3 p = s->ExitPosition();
            float angle = frost::angle(Vec3(0, 0, 1), Vec3(p.x, 0, p.z));
            EXPECT_LT(angle, 60.0f) << "spawned at " << angle << " degrees during a wave";
            ++seen;
        }
    }
    // Without this check the test would also pass if no spawn had been examined during a wave.
    EXPECT_GT(seen, 5);
}

TEST_F(Waves, BossesAreBiggerAndTougher) {
    wake();
    struct Case {
        int additional;
        float size;
    };
    // Size grows by a quarter per additional health point: 2 points give 1 + 2 x 0.25 = 1.5.
    for (Case c : {Case{0, 1.0f}, Case{2, 1.5f}, Case{3, 1.75f}, Case{4, 2.0f}}) {
        Object& o = scene->instantiate(*snowmanTemplate, Vec3(0, 0, 15), Quat(1, 0, 0, 0));
        auto* s = o.getComponent<SnowmanScript>();
        // Both health values have to be in place before Initialize(), as the size and start health
        // checked below depend on them.
        s->baseHealth = 3;
        s->additionalHealth = c.additional;
        s->Initialize();
        EXPECT_FLOAT_EQ(s->Size().x, c.size);
        EXPECT_EQ(s->StartHealth(), 3 + c.additional);
        EXPECT_EQ(s->IsNormalSnowman(), c.additional == 0);
    }
}

TEST_F(Waves, ReliefsForDefeatsAndReturnedPresentsKeepTheirFloors) {
    // Set before wake(), because the value the scene starts with is the floor for later
    // reductions.
    tree->snowmanMaxCount = 3;
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    Object& o = scene->instantiate(*snowmanTemplate, Vec3(5, 0, 5), Quat(1, 0, 0, 0));
    auto* snowman = o.getComponent<SnowmanScript>();
    snowman->Initialize();

    float gap = tree->snowmanMinInterval;
    // The same snowman is reported again and again, since only the number of calls matters here.
    // 49 leave the gap alone and the next call is the 50th.
    for (int i = 0; i < 49; ++i) tree->SnowmanDefeated(*snowman, WeaponType::Pistol);
    EXPECT_FLOAT_EQ(tree->snowmanMinInterval, gap);
    tree->SnowmanDefeated(*snowman, WeaponType::Pistol);
    EXPECT_FLOAT_EQ(tree->snowmanMinInterval, gap + 0.25f) << "50 defeats lengthen the gap";

    // Santa returning presents: count stays at the scene's own start (3).
    auto returnOne = [&] {
        // Moved to the tree first, so that a present is within stealing range in each round.
        snowman->object().setPosition(tree->object().position());
        PresentScript* p = tree->StealPresent(*snowman);
        ASSERT_NE(p, nullptr);
        tree->DropPresent(*p, true);
    };
    for (int i = 0; i < 12; ++i) returnOne();
    EXPECT_EQ(tree->snowmanMaxCount, 3);
    EXPECT_EQ(tree->Statistics().presentsTakenToTree, 12u);
    tree->snowmanMaxCount = 5;  // after two rises, the spent counter lowers it at once
    returnOne();
    EXPECT_EQ(tree->snowmanMaxCount, 4);
    // After a step down, ten more returns are needed: nine leave the limit at 4 and the tenth
    // brings it to 3.
    for (int i = 0; i < 9; ++i) returnOne();
    EXPECT_EQ(tree->snowmanMaxCount, 4);
    returnOne();
    EXPECT_EQ(tree->snowmanMaxCount, 3);
}

}  // namespace level_test
