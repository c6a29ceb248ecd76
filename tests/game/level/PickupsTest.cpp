/*
 * Tests the boxes and cookies that the controller lays out, and the hints it shows a player who
 * seems stuck. The fixture adds templates and a collider for Santa, and pickup points have to be
 * added before wake() so that the controller finds them when it starts. Tests then start a game,
 * let time run and move Santa onto a pickup with stepOnto(), so collecting goes through the real
 * triggers. Score, statistics and slots are read back from the controller.
 */
#include "LevelFixture.h"

#include "engine/navigation/Navigation.h"
#include "game/level/CookiePickupScript.h"
#include "game/level/PresentPickupScript.h"

namespace level_test {

// The level without snowmen, with pickup spawn points, box and cookie
// templates, and Santa given a collider so that he collects them.
class Pickups : public LevelFixture {
  protected:
    void SetUp() override {
        // The base must run first, as it builds the level, Santa and the controller that are
        // changed below.
        LevelFixture::SetUp();
        Object& box = templates.createObject("Box");
        auto& trigger = box.addComponent<BoxCollider>();
        trigger.setSize(Vec3(1.2f));
        trigger.setTrigger(true);
        box.addComponent<PresentPickupScript>();
        boxTemplate = box;
        Object& cookie = templates.createObject("Cookie");
        auto& cookieTrigger = cookie.addComponent<BoxCollider>();
        cookieTrigger.setSize(Vec3(0.9f));
        cookieTrigger.setTrigger(true);
        cookie.addComponent<CookiePickupScript>();
        cookieTemplate = cookie;

        auto& capsule = santa->object().addComponent<CapsuleCollider>();
        capsule.setRadius(0.4f);
        capsule.setHeight(1.8f);
        // Half the height of 1.8, so the capsule stands on Santa's feet instead of reaching below
        // the ground.
        capsule.setCenter({0, 0.9f, 0});
        // Without spawn points no snowmen come to disturb the long waits in these tests.
        tree->snowmanSpawns.clear();
        tree->pickupTemplates = {boxTemplate};
    }

    Object& spawnPoint(Vec3 at) {
        Object& o = scene->createObject("PickupSpawn", holder);
        o.setPosition(at);
        tree->pickupSpawns.emplace_back(o);
        return o;
    }

    std::vector<PresentPickupScript*> boxes() const {
        return scene->findComponents<PresentPickupScript>();
    }
    std::vector<CookiePickupScript*> cookies() const {
        return scene->findComponents<CookiePickupScript>();
    }

    // Walks Santa (his agent) onto a point and lets the trigger see him.
    void stepOnto(Vec3 at) {
        // A warp puts Santa there at once, without collecting anything on the way. The frames
        // after it give the physics time to report the overlap.
        santa->navMeshAgent->warp(at);
        frames(3);
    }

    Ref<Object> boxTemplate, cookieTemplate;
};

TEST_F(Pickups, BoxesComeInGapsScaledTwiceOnFreeSlotsOnly) {
    std::vector<Object*> points = {&spawnPoint({15, 0, 0}), &spawnPoint({-15, 0, 0}),
                                   &spawnPoint({0, 0, -20})};
    wake();
    frame();
    EXPECT_FLOAT_EQ(tree->pickupMinInterval, 15.0f) << "20 x 0.75 at scene start";
    EXPECT_FLOAT_EQ(tree->pickupMaxInterval, 22.5f);
    // The controller has already moved the points, so the mesh is looked for from the new
    // position. A range of 2 covers the one unit between them.
    for (Object* p : points) {
        NavMeshHit hit;
        ASSERT_TRUE(scene->system<Navigation>().samplePosition(p->position(), 2, hit));
        EXPECT_NEAR(p->position().y, hit.position.y + 1.0f, 1e-4f) << "onto the mesh, one unit up";
    }
    ASSERT_TRUE(tree->StartGame());
    // The intervals shrink twice: 20 to 15 to 11.25 for the shorter, 30 to 22.5 to 16.875 for the
    // longer.
    EXPECT_FLOAT_EQ(tree->pickupMinInterval, 11.25f) << "and again at game start";
    EXPECT_FLOAT_EQ(tree->pickupMaxInterval, 16.875f);

    std::vector<double> placed;
    int seen = 0;
    // Three boxes need about 51 s at the longest gaps, so 120 s leaves room for missed tries.
    while (Time::time() < 120 && tree->PickupCount() < 3) {
        frame();
        if (tree->PickupCount() > seen) {
            seen = tree->PickupCount();
            placed.push_back(Time::time());
            // The slack of 0.02 is a little over one frame, as the time is read after the step
            // that placed the box.
            EXPECT_GE(tree->NextPickupSpawnTime() - Time::time(), 11.25 - 0.02);
            EXPECT_LE(tree->NextPickupSpawnTime() - Time::time(), 16.875 + 0.02);
        }
    }
    ASSERT_EQ(tree->PickupCount(), 3);
    for (size_t i = 1; i < placed.size(); ++i) {
        EXPECT_GE(placed[i] - placed[i - 1], 11.25 - 0.02);
        EXPECT_LE(placed[i] - placed[i - 1], 16.875 + 0.25)
            << "a try may miss the free slot for a few steps";
    }
    // One box per slot, standing on its point, knowing its controller.
    for (size_t i = 0; i < points.size(); ++i) {
        PresentPickupScript* box = tree->Pickups()[i].get();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->object().position(), points[i]->position());
        EXPECT_EQ(box->christmasTree.get(), tree);
    }
    // 40 s is more than twice the longest gap, so a fourth box would have had time to appear.
    frames(60 * 40);
    EXPECT_EQ(boxes().size(), 3u) << "no more than pickupMaxCount";
    EXPECT_FLOAT_EQ(boxes()[0]->object().localScale().x, 1.0f) << "grown in";
}

TEST_F(Pickups, NoBoxAppearsWithinSixUnitsOfSanta) {
    // Santa stands at (0, 0, -6), about 4.5 units from this point, which is too near for a box.
    spawnPoint({4, 0, -8});
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    frames(60 * 40);
    EXPECT_TRUE(boxes().empty());
    EXPECT_LT(tree->NextPickupSpawnTime(), Time::time()) << "due, waiting for Santa to leave";
    // Now Santa is about 14 units away. The box was overdue, so it comes within two frames instead
    // of after another gap.
    santa->navMeshAgent->warp({-10, 0, -6});
    frames(2);
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(Pickups, ACollectedBoxScoresAndFreesItsSlotButABossDropDoesNot) {
    Object& point = spawnPoint({12, 0, -6});
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    ASSERT_TRUE(runUntil([&] { return tree->PickupCount() == 1; }, 60));
    // A second and a half lets the box grow to its size before Santa steps on it.
    frames(90);
    // The point was raised one unit above the mesh, so that unit is taken off again to put Santa
    // on the ground.
    stepOnto(point.position() - Vec3(0, 1, 0));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(tree->PickupCount(), 0);
    EXPECT_EQ(tree->Pickups()[0].get(), nullptr);
    EXPECT_EQ(tree->Score(), LevelManagementScript::PICKUP_SCORE);
    EXPECT_EQ(tree->Statistics().pickedUpPickups, 1u);
    EXPECT_FLOAT_EQ(santa->AmmoMultiplier(), 1.005f) << "Santa got his outcome";

    // Placed straight into the scene as a boss would drop it, so it fills none of the controller's
    // slots.
    scene->instantiate(*boxTemplate, Vec3(-12, 1, -6), Quat(1, 0, 0, 0));
    frames(90);
    stepOnto({-12, 0, -6});
    EXPECT_TRUE(boxes().empty());
    // The two outcomes add up, 0.005 each. Multiplying them would give 1.010025, which this
    // comparison would not accept.
    EXPECT_FLOAT_EQ(santa->AmmoMultiplier(), 1.01f) << "a boss drop still gives its outcome";
    EXPECT_EQ(tree->Score(), LevelManagementScript::PICKUP_SCORE) << "but no score";
    EXPECT_EQ(tree->Statistics().pickedUpPickups, 1u) << "and no statistic";
}

TEST_F(Pickups, NoMoreThanThreeCookiesLieOnTheMap) {
    // The other tests leave this unset. No pickup points are added here, so cookies are the only
    // pickups.
    tree->cookieTemplate = cookieTemplate;
    tree->cookieSpawnRange = 12;
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    // About 35 units from the tree, far outside the cookie range of 12, so Santa does not collect
    // any while they arrive.
    santa->navMeshAgent->warp({25, 0, 25});
    size_t most = 0;
    std::vector<double> arrivals;
    // Three cookies take 180 s at the longest gap of 60, which leaves 80 s for a fourth to show
    // itself.
    while (Time::time() < 260) {
        frame();
        most = std::max(most, cookies().size());
        // The number of arrivals noted so far stands for the last count seen, so a time is added
        // when the count rises above it.
        if (static_cast<int>(arrivals.size()) < tree->CookiesOnMap())
            arrivals.push_back(Time::time());
        if (tree->CookiesOnMap() == 3) {
            // With three lying, the next time is kept at least 30 s ahead. A cookie taken later is
            // therefore not replaced at once.
            EXPECT_GE(tree->NextCookieSpawnTime(), Time::time() + 30 - 1e-3)
                << "held off while full";
        }
    }
    EXPECT_EQ(most, 3u);
    ASSERT_EQ(tree->CookiesOnMap(), 3);
    for (size_t i = 1; i < arrivals.size(); ++i) {
        EXPECT_GE(arrivals[i] - arrivals[i - 1], 30 - 0.02);
        EXPECT_LE(arrivals[i] - arrivals[i - 1], 60 + 0.02);
    }
    for (CookiePickupScript* c : cookies()) {
        Vec3 d = c->object().position() - tree->object().position();
        // Measured along the ground, with half a unit of slack over the range.
        EXPECT_LE(std::sqrt(d.x * d.x + d.z * d.z), 12.5f);
    }

    stepOnto(cookies().front()->object().position() - Vec3(0, 1, 0));
    EXPECT_EQ(tree->CookiePickups(), 1);
    EXPECT_EQ(tree->CookiesOnMap(), 2);
    EXPECT_EQ(cookies().size(), 2u);
    EXPECT_GT(santa->JumpUntilTime(), Time::time()) << "Santa hops";
    double freed = Time::time();
    // The longest wait after a cookie is taken is 60 s, so 70 s must bring the next. It must not
    // come before 30 s either.
    ASSERT_TRUE(runUntil([&] { return tree->CookiesOnMap() == 3; }, 70));
    EXPECT_GE(Time::time() - freed, 30 - 0.05);
}

TEST_F(Pickups, HintsForThePlayerWhoSeemsStuck) {
    Object& a = spawnPoint({12, 0, -6});
    spawnPoint({-12, 0, -6});
    spawnPoint({0, 0, -20});
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());

    // Standing still: the punishment passes 10 after a little over 10 s.
    ASSERT_TRUE(runUntil([&] { return tree->MoveHintShown(); }, 12));
    EXPECT_GT(tree->StayingStillPunishment(), 10.0f);
    EXPECT_LT(Time::time() - 10.0, 11.0);
    // Walking brings the punishment down again, and the hint goes once it is no longer above 10.
    auto& pacer = santa->object().addComponent<Pacer>();
    ASSERT_TRUE(runUntil([&] { return !tree->MoveHintShown(); }, 12));
    EXPECT_LE(tree->StayingStillPunishment(), 10.0f);
    // Without the pacer Santa gets no new destinations, so he does not keep crossing the map while
    // the boxes gather.
    scene->destroy(pacer);

    // All boxes lying, at most one collected: the pickups hint after 30 s.
    ASSERT_TRUE(runUntil([&] { return tree->PickupCount() == 3; }, 90));
    double full = Time::time();
    ASSERT_TRUE(runUntil([&] { return tree->PickupsHintShown(); }, 40));
    EXPECT_NEAR(Time::time() - full, 30.0, 0.1);
    frames(60);
    // Taking one box leaves two lying, so the condition for the hint no longer holds and its timer
    // goes back to 0.
    stepOnto(a.position() - Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(tree->PickupsHintTimer(), 0.0f);
    EXPECT_FALSE(tree->PickupsHintShown());

    // A present dropped away from the tree: the presents hint 30 s later, until one is taken back.
    EXPECT_FALSE(tree->PresentsHintShown());
    // The present lies 15 units from the tree, and false marks it as dropped away from it.
    Object& o = scene->instantiate(*presentTemplate, Vec3(0, 0.2f, 15), Quat(1, 0, 0, 0));
    auto* present = o.getComponent<PresentScript>();
    tree->DropPresent(*present, false);
    ASSERT_TRUE(runUntil([&] { return tree->PresentsHintShown(); }, 31));
    EXPECT_NEAR(tree->PresentsHintTimer(), 30.0f, 0.05f);
    // The same present now counts as taken back, which hides the hint although its timer runs on.
    tree->DropPresent(*present, true);
    frame();
    EXPECT_FALSE(tree->PresentsHintShown());
    EXPECT_GT(tree->PresentsHintTimer(), 30.0f) << "the timer itself never resets";
}

}  // namespace level_test
