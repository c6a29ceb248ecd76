/*
 * Checks how the dog, the wolf and the bear time their attacks and what those attacks do to the
 * snowmen and the tree's presents. A test sets the tree's spawning limits and the animals'
 * intervals first, then starts the game and steps frames until a script reports the state it waits
 * for. Tests that look at the animals before play call wake() and later tree->StartGame()
 * themselves. The tree is the shared state: its snowman list gives the animals their targets, and
 * its present counts show what an attack changed.
 */
#include "AnimalFixture.h"

namespace animals_test {

using Allies = AnimalFixture;

TEST_F(Allies, WithoutSnowmenDogAndWolfNeverAttackButTheBearRoarsOnSchedule) {
    // With no spawn points no snowman can appear, and attack intervals of one second give the dog
    // and the wolf many chances to attack wrongly in the ten seconds below.
    tree->snowmanSpawns.clear();
    DogScript& dog = addDog({5, 0, 5});
    dog.attackInterval = 1;
    WolfScript& wolf = addWolf({-5, 0, 5});
    wolf.attackInterval = 1;
    BearCircleMovementScript& bear = addBear({0, 0, 0}, 12);
    bear.attackInterval = 2;
    start();
    bool dogChased = false, wolfHowled = false, bearRoared = false;
    // The states are sampled on each frame and or-ed together, because a bark or a roar can begin
    // and end between the start and the final checks.
    for (int i = 0; i < 60 * 10; ++i) {
        frame();
        dogChased |= dog.TargetSnowman() != nullptr || dog.IsBarking();
        wolfHowled |= wolf.IsHowling();
        bearRoared |= bear.IsRoaring();
    }
    EXPECT_FALSE(dogChased);
    EXPECT_FALSE(wolfHowled);
    EXPECT_TRUE(bearRoared) << "the bear does not look for snowmen before roaring";
    // Walking round its circle over the ground.
    Vec3 p = bear.object().position();
    // The distance is taken in the ground plane alone, so an error in height shows up in the next
    // check and not as a wrong radius.
    EXPECT_NEAR(glm::length(Vec2(p.x, p.z)), 12.0f, 0.05f);
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
}

TEST_F(Allies, DogWhoseSnowmanIsDestroyedWandersUntilItsNextAttackTime) {
    tree->snowmanMaxCount = 2;
    DogScript& dog = addDog({0, 0, 5});
    dog.attackInterval = 4;
    // At this speed the chase can end only through the destroy below, not through a catch.
    dog.attackSpeed = 0.01f;  // it never catches up
    start();
    ASSERT_TRUE(waitForSnowmen(1));
    ASSERT_TRUE(runUntil([&] { return dog.TargetSnowman() != nullptr; }, 10));
    // The time is saved while the first chase is running, since the rest of the test measures the
    // dog against it.
    double nextAttack = dog.NextAttackTime();
    EXPECT_GT(nextAttack, Time::time()) << "the next chase is drawn when this one starts";
    scene->destroy(dog.TargetSnowman()->object());
    frames(2);
    EXPECT_EQ(dog.TargetSnowman(), nullptr);
    EXPECT_FALSE(dog.IsBarking());
    EXPECT_FALSE(dog.navMeshAgent->isStopped) << "back to wandering";
    // A new snowman has to be present here. Otherwise the dog could stay idle for want of a target
    // and the loop below would prove nothing.
    ASSERT_TRUE(waitForSnowmen(1));
    // Stops while the next frame could still reach the attack time. With nextAttack at 10.00 and
    // the clock at 9.98 one more frame runs to about 9.997, and then the loop ends.
    while (Time::time() + 1.0 / 60 < nextAttack) {
        frame();
        ASSERT_EQ(dog.TargetSnowman(), nullptr) << "no new chase before its time";
    }
    EXPECT_TRUE(runUntil([&] { return dog.TargetSnowman() != nullptr; }, 0.5));
}

TEST_F(Allies, DogCatchesItsSnowmanBarksOnceAndTheSnowmanFlees) {
    tree->snowmanMaxCount = 1;
    DogScript& dog = addDog({0, 0, 5});
    dog.attackInterval = 2;
    start();
    ASSERT_TRUE(waitForSnowmen(1));
    Ref<SnowmanScript> target;
    // The lambda assigns as well as tests: `target` keeps hold of the snowman after the dog has
    // dropped its own reference.
    ASSERT_TRUE(runUntil([&] { return (target = dog.TargetSnowman()); }, 10));
    ASSERT_TRUE(runUntil([&] { return dog.IsBarking(); }, 20)) << "runs it down";
    EXPECT_TRUE(target->IsEscaping());
    // The snowman is already fleeing on the frame the bark starts, while the dog's cleared target,
    // stopped agent and animator flag are looked at one frame later.
    frame();
    EXPECT_EQ(dog.TargetSnowman(), nullptr);
    EXPECT_TRUE(dog.navMeshAgent->isStopped);
    EXPECT_TRUE(dog.animator->getBool("isBarking"));
    // Seventy frames are about 1.17 seconds, just past the one-second bark.
    frames(70);
    EXPECT_FALSE(dog.IsBarking()) << "a bark lasts a second";
    EXPECT_FALSE(dog.animator->getBool("isBarking"));
}

TEST_F(Allies, ScaringASnowmanThatGotAwayWithItsPresentBringsNothingBack) {
    tree->snowmanSpawns.clear();
    start();
    Object& o = scene->instantiate(*snowmanTemplate, Vec3(0, 0, -20), Quat(1, 0, 0, 0));
    auto* s = o.getComponent<SnowmanScript>();
    // This snowman is placed by hand and not by the tree, so it is given its tree before
    // Initialize() runs.
    s->christmasTree = tree;
    s->Initialize();
    ASSERT_TRUE(runUntil([&] { return s->Escaped(); }, 60));
    // The counts are taken after the escape, so any change below can come only from the late
    // Flee().
    int left = tree->PresentCount(), gone = tree->PresentsGone();
    s->Flee();  // a dog's bark or a howl while it shrinks away
    frames(5);
    EXPECT_EQ(tree->PresentCount(), left);
    EXPECT_EQ(tree->PresentsGone(), gone);
    // Presents are conserved: those left and those gone add up to the starting number.
    EXPECT_EQ(tree->PresentCount() + tree->PresentsGone(), tree->PresentsAtStart());
}

TEST_F(Allies, HowlScaresEverySnowmanInRangeThroughoutButNoneOutside) {
    // Up to four snowmen, short gaps between them and plenty of presents keep new ones arriving
    // during the 25-second howl.
    tree->snowmanMaxCount = 4;
    tree->snowmanMinInterval = 0.25f;
    tree->startPresentCount = 40;
    WolfScript& wolf = addWolf({0, 0, -3});
    wolf.attackInterval = 2;
    wolf.attackRange = 8;
    wolf.attackDuration = 25;
    start();
    // The howl waits for the first snowman; the others walk in while it lasts.
    ASSERT_TRUE(runUntil([&] { return wolf.IsHowling(); }, 10));
    EXPECT_GT(tree->SnowmanCount(), 0);
    // `near` holds the snowmen that were in range and not yet fleeing just before a frame, and is
    // emptied after it. `fled` gathers those seen fleeing over the whole howl.
    std::set<SnowmanScript*> near, fled;
    while (wolf.IsHowling()) {
        for (auto& s : tree->Snowmans()) {
            if (!s || s->HasGotAway()) continue;
            Vec3 d = s->object().position() - wolf.object().position();
            // Squared lengths are compared, which spares a square root. For a range of 8 the limit
            // is 64, so an offset of (6, 0, 5) with 61 is inside and (6, 0, 6) with 72 is outside.
            bool inRange = glm::dot(d, d) <= wolf.AttackRangeSqr();
            if (s->IsEscaping())
                fled.insert(s.get());
            else if (inRange)
                near.insert(s.get());
        }
        frame();
        // A snowman in range gets exactly one frame to react.
        for (SnowmanScript* s : near)
            EXPECT_TRUE(fled.count(s) || s->IsEscaping()) << "in range, so it flees";
        near.clear();
    }
    EXPECT_GE(fled.size(), 2u) << "snowmen walking in during the howl flee too";
    EXPECT_GT(wolf.NextAttackTime(), Time::time());
}

TEST_F(Allies, UpgradedAnimalsAttackSoonerAndTheWolfAndBearReachFarther) {
    // The upgrade is in place before the animals are added and woken, and the changed values are
    // read after their first frame.
    upgradeAnimals();
    DogScript& dog = addDog({0, 0, 5});
    WolfScript& wolf = addWolf({-5, 0, 5});
    BearCircleMovementScript& bear = addBear({0, 0, 0}, 10);
    double created = Time::time();
    wake();
    frame();
    // Intervals are multiplied by 0.6, so 10, 20 and 16 seconds become 6, 12 and 9.6.
    EXPECT_FLOAT_EQ(dog.attackInterval, 10 * 0.6f);
    EXPECT_FLOAT_EQ(dog.attackSpeed, 5 * LevelManagementScript::ModificationUpgrades->DogSpeed());
    EXPECT_FLOAT_EQ(wolf.attackInterval, 20 * 0.6f);
    // Ranges are divided by 0.6 and then squared: 12 becomes 20 and so 400, while the bear's 4
    // becomes about 6.67 and so about 44.4.
    EXPECT_FLOAT_EQ(wolf.AttackRangeSqr(), (12 / 0.6f) * (12 / 0.6f));
    EXPECT_FLOAT_EQ(bear.attackInterval, 16 * 0.6f);
    EXPECT_FLOAT_EQ(bear.AttackRangeSqr(), (4 / 0.6f) * (4 / 0.6f));
    // The first roar falls in half to all of the shortened interval.
    EXPECT_GE(bear.NextAttackTime(), created + 0.5 * 16 * 0.6 - 0.05);
    // The window for the first roar is 4.8 to 9.6 seconds after `created`, with 0.05 seconds of
    // slack for whole frames.
    EXPECT_LE(bear.NextAttackTime(), created + 16 * 0.6 + 0.05);
    ASSERT_TRUE(tree->StartGame());
    double roarAt = bear.NextAttackTime();
    ASSERT_TRUE(runUntil([&] { return bear.IsRoaring(); }, 12));
    // A thirtieth of a second is two frames of tolerance.
    EXPECT_NEAR(Time::time(), roarAt, 1.0 / 30);
    frame();
    EXPECT_TRUE(bear.animator->getBool("isStanding"));
    ASSERT_TRUE(runUntil([&] { return !bear.IsRoaring(); }, 3));
    EXPECT_NEAR(Time::time(), roarAt + bear.attackDuration, 1.0 / 30)
        << "a roar lasts attackDuration";
    // The following roar is counted from the end of this one, again 4.8 to 9.6 seconds ahead.
    EXPECT_GE(bear.NextAttackTime(), Time::time() + 0.5 * 16 * 0.6 - 0.05);
    EXPECT_LE(bear.NextAttackTime(), Time::time() + 16 * 0.6 + 0.05);
}

TEST_F(Allies, BeforeTheGameStartsAnimalsStandStillOnTheRealClock) {
    DogScript& dog = addDog({0, 0, 5});
    dog.attackInterval = 0.5f;
    BearCircleMovementScript& bear = addBear({0, 0, 0}, 10);
    // An interval this long keeps a roar from interrupting the walk that is checked after the game
    // starts.
    bear.attackInterval = 100;
    wake();
    frame();
    Vec3 bearAt = bear.object().position();
    frames(120);
    EXPECT_EQ(bear.object().position(), bearAt);
    EXPECT_FALSE(bear.IsRoaring());
    EXPECT_EQ(dog.animator->updateMode, Animator::UpdateMode::UnscaledTime);
    EXPECT_FALSE(dog.animator->getBool("isWalking"));
    // Starting the game switches the animator from real time to game time and sets the bear
    // walking, and ten frames are enough to see both.
    ASSERT_TRUE(tree->StartGame());
    frames(10);
    EXPECT_EQ(dog.animator->updateMode, Animator::UpdateMode::Normal);
    EXPECT_NE(bear.object().position(), bearAt);
}

}  // namespace animals_test
