/*
 * Exercises the tree script's handling of presents in a running level: building the pile, choosing
 * the nearest present to steal, handing it over, dropping it again and counting returns. The tests
 * run a frame after wake() and then call the tree directly with snowmen and presents placed by
 * hand, so no result depends on a snowman walking. A present is either lying free or held by a
 * snowman or Santa, and it stays in the count in both states until it is destroyed.
 */
#include "LevelFixture.h"

namespace level_test {

using Presents = LevelFixture;

TEST_F(Presents, PileIsBuiltAroundTheTreeOnTheGround) {
    wake();
    frame();
    EXPECT_EQ(tree->PresentsAtStart(), 15) << "10 x 1.5";
    EXPECT_EQ(tree->PresentCount(), 15);
    Object* holderObject = tree->object().find("Presents");
    ASSERT_NE(holderObject, nullptr);
    for (Object* p : holderObject->children()) {
        // Only x and z enter the ring distance, since the height is checked on its own below. The
        // tolerance of 1e-4 allows for rounding at the ring's edges of 1 and 2 units.
        Vec3 d = p->position() - tree->object().position();
        float ring = std::sqrt(d.x * d.x + d.z * d.z);
        EXPECT_GE(ring, 1.0f - 1e-4f);
        EXPECT_LE(ring, 2.0f + 1e-4f);
        EXPECT_NEAR(p->position().y, 0.2f, 1e-3f) << "raised by half its trigger height";
    }
}

TEST_F(Presents, ClosestStealablePresentAndTheStrictThreeUnitTest) {
    // An empty pile lets the fallback to the tree be checked first and leaves the two presents
    // placed below as the only candidates.
    tree->startPresentCount = 0;
    wake();
    frame();
    Object& o = scene->instantiate(*snowmanTemplate, Vec3(10, 0, 0), Quat(1, 0, 0, 0));
    auto* snowman = o.getComponent<SnowmanScript>();
    EXPECT_EQ(tree->GetPresentDestination(*snowman), tree->object().position())
        << "no presents: the tree";
    EXPECT_EQ(tree->StealPresent(*snowman), nullptr);

    // Two presents dropped on the ground near (10, 0, 0).
    auto place = [&](Vec3 at) {
        Object& p = scene->instantiate(*presentTemplate, at, Quat(1, 0, 0, 0));
        auto* present = p.getComponent<PresentScript>();
        tree->DropPresent(*present, false);
        frames(120);  // falls into place
        return present;
    };
    // With the snowman at x = 10 these lie about 2 and 6 units away, so the first must be its
    // destination.
    PresentScript* near = place({12, 0, 0});
    PresentScript* far = place({16, 0, 0});
    // Read back after the fall, because the resting place can differ from the point given and the
    // comparison below is exact.
    Vec3 nearAt = near->object().position();
    EXPECT_EQ(tree->GetPresentDestination(*snowman), nearAt);

    struct Case {
        float distance;
        bool steals;
    };
    // Exactly 3 units is still too far, so the rule is distance < 3. The snowman stands near x = 9
    // in these cases, some 7 units from the far present, which therefore cannot be taken by
    // mistake.
    for (Case c : {Case{3.0f, false}, Case{3.01f, false}, Case{2.99f, true}}) {
        o.setPosition(nearAt - Vec3(c.distance, 0, 0));
        PresentScript* got = tree->StealPresent(*snowman);
        EXPECT_EQ(got != nullptr, c.steals) << c.distance;
        if (got) tree->DropPresent(*got, false);
    }

    // The present Santa carries is never a candidate, even as the only one.
    o.setPosition(far->object().position() - Vec3(1, 0, 0));
    // From one unit away the far present is taken, which leaves the near one as the only candidate
    // until Santa picks it up.
    PresentScript* stolen = tree->StealPresent(*snowman);
    ASSERT_EQ(stolen, far);
    santa->object().setPosition(nearAt + Vec3(0, 0, 1));
    ASSERT_TRUE(santa->DroppedPresentPickup(*near));
    EXPECT_EQ(tree->StealPresent(*snowman), nullptr);
    EXPECT_EQ(tree->GetPresentDestination(*snowman), tree->object().position());
    // One present is held by the snowman and one by Santa, yet both still count.
    EXPECT_EQ(tree->PresentCount(), 2);
}

TEST_F(Presents, ReturnsCountOnlyWhileTwoPresentsRemain) {
    tree->startPresentCount = 1;  // 1.5 rounds to 2
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    ASSERT_EQ(tree->PresentCount(), 2);
    // Standing at the tree, the snowman has the pile within its 3 units, as the ring is at most 2
    // units wide.
    Object& o = scene->instantiate(*snowmanTemplate, tree->object().position(), Quat(1, 0, 0, 0));
    auto* snowman = o.getComponent<SnowmanScript>();
    PresentScript* a = tree->StealPresent(*snowman);
    ASSERT_NE(a, nullptr);
    // Passing true marks the drop as a return to the tree. Two presents are left at this moment,
    // so it is counted.
    tree->DropPresent(*a, true);
    EXPECT_EQ(tree->Statistics().presentsTakenToTree, 1u);
    PresentScript* b = tree->StealPresent(*snowman);
    ASSERT_NE(b, nullptr);
    // This leaves a single present, so the return of c below finds a count of 1 and the statistic
    // stays where it was.
    tree->PresentStolenAndDestroyed(*b);
    EXPECT_EQ(tree->PresentCount(), 1);
    PresentScript* c = tree->StealPresent(*snowman);
    ASSERT_NE(c, nullptr);
    tree->DropPresent(*c, true);
    EXPECT_EQ(tree->Statistics().presentsTakenToTree, 1u) << "the last present does not count";
}

TEST_F(Presents, DroppedPresentFallsToTheGroundAndWaitsForSanta) {
    wake();
    frame();
    Object& p = scene->instantiate(*presentTemplate, Vec3(8, 3, 4), Quat(1, 0, 0, 0));
    auto* present = p.getComponent<PresentScript>();
    tree->DropPresent(*present, false);
    // The value is set while the present is on its way down and must be empty again once it has
    // landed.
    ASSERT_TRUE(present->dropPosition);
    frames(180);
    EXPECT_FALSE(present->dropPosition) << "arrived";
    // Rests half its height above the navigation surface, which follows the ground to a voxel.
    EXPECT_NEAR(p.position().y, 0.2f, 0.15f);
    EXPECT_TRUE(present->enabled());
    EXPECT_TRUE(present->trigger->enabled()) << "a dropped present waits for Santa";
}

TEST_F(Presents, IslandsFallBackToTheFirstReachablePointTowardsTheTree) {
    wake();
    frame();
    // The island (42..48 on x) has mesh but no path to the tree; 8 units towards
    // the tree from 45 is 37, still off the ground; 29 lies on the main ground.
    Vec3 result = tree->FindNearestOnNavmeshTowardsTree({45, 0, 0});
    EXPECT_LT(result.x, 30.0f);
    EXPECT_GT(result.x, 20.0f);
    EXPECT_NEAR(result.z, 0.0f, 0.5f);
    // A point that can already reach the tree comes back almost unchanged; the half unit allows
    // for moving it onto the mesh.
    Vec3 reachable = tree->FindNearestOnNavmeshTowardsTree({10, 0, 10});
    EXPECT_NEAR(glm::distance(reachable, Vec3(10, 0, 10)), 0.0f, 0.5f);
    // From the tree itself there is no direction left to step in, so the position must come back
    // exactly.
    EXPECT_EQ(tree->FindNearestOnNavmeshTowardsTree(tree->object().position()),
              tree->object().position());
}

}  // namespace level_test
