/*
 * Follows single snowmen through their life in a level: growing, walking to the tree, taking a
 * present and carrying it off, or being defeated, melted or chased away. Most tests wake the
 * level, run a frame and start the game before placing a snowman through the shared helper, and
 * often wait with runUntil() under a time limit. The checks read the snowman's own state together
 * with the totals kept by the tree, because defeats, escapes and present counts are recorded
 * there.
 */
#include "LevelFixture.h"

#include "engine/particles/ParticleSystem.h"

namespace level_test {

using Snowman = LevelFixture;

namespace {

// Counts defeats reported to the level, however they come.
SnowmanScript* spawnAt(Scene& scene, const Object& templ, LevelManagementScript* tree, Vec3 at) {
    // Clones the template and links it to the tree before Initialize(), so that the snowman begins
    // as a member of that level.
    Object& o = scene.instantiate(templ, at, Quat(1, 0, 0, 0));
    auto* s = o.getComponent<SnowmanScript>();
    s->christmasTree = tree;
    s->Initialize();
    return s;
}

}  // namespace

TEST_F(Snowman, StealsCarriesHomeAndGetsAway) {
    tree->snowmanSpawns.clear();  // no waves: only our snowman
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    // A Ref turns false when the snowman removes itself, so the end of its life can be awaited
    // without touching a destroyed object.
    Ref<SnowmanScript> s(spawnAt(*scene, *snowmanTemplate, tree, {0, 0, -20}));
    int presents = tree->PresentCount();
    EXPECT_TRUE(s->DontShoot()) << "still growing";
    ASSERT_TRUE(runUntil([&] { return s->HasSpawned(); }, 2));
    // For a snowman without additional health, fully grown means a scale of 1.
    EXPECT_FLOAT_EQ(s->object().localScale().x, 1.0f);
    ASSERT_TRUE(runUntil([&] { return s->HasPresent(); }, 20)) << "reaches the pile and takes one";
    EXPECT_EQ(tree->PresentCount(), presents) << "held presents still count";
    ASSERT_TRUE(runUntil([&] { return s->HasGotAway(); }, 30));
    EXPECT_TRUE(s->Escaped());
    // It counts as away once it is near its exit, not on the exact point; the added half unit is
    // slack for the check.
    EXPECT_LE(glm::distance(s->object().position(), s->ExitPosition()), 3.0f + 0.5f);
    EXPECT_EQ(tree->PresentCount(), presents - 1) << "gone for good";
    EXPECT_EQ(tree->SnowmenEscaped(), 1) << "counted when it gets away, not once it has shrunk";
    ASSERT_TRUE(runUntil([&] { return !s; }, 2)) << "shrinks and removes itself";
    EXPECT_EQ(tree->SnowmanCount(), 0);
    EXPECT_EQ(tree->SnowmenEscaped(), 1);
}

TEST_F(Snowman, DefeatIsReportedOnceAndDropsThePresent) {
    tree->snowmanSpawns.clear();
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    SnowmanScript* s = spawnAt(*scene, *snowmanTemplate, tree, {0, 0, -20});
    ASSERT_TRUE(runUntil([&] { return s->HasPresent(); }, 25));
    // Remembered now, because the snowman lets go of the present on defeat and the last checks
    // still need it.
    PresentScript* carried = s->StolenPresent();
    int score = tree->Score();
    // Two of the three health points go, which leaves one, so no defeat may be reported yet.
    s->Damage(Vec3(0, 0, 1), 2, WeaponType::ShotGun);
    frame();
    EXPECT_EQ(tree->Statistics().defeatedSnowmans, 0u);
    // Five points finish the snowman and make Sniper the weapon on record. The Pistol hit and the
    // Melt() call that follow reach a snowman already defeated, so neither may add a second defeat
    // or change the weapon.
    s->Damage(Vec3(0, 0, 1), 5, WeaponType::Sniper);
    frames(3);
    s->Damage(Vec3(0, 0, 1), 5, WeaponType::Pistol);
    EXPECT_FALSE(s->Melt(1.0f)) << "no more damage once got away";
    frames(3);
    EXPECT_EQ(tree->Statistics().defeatedSnowmans, 1u);
    EXPECT_EQ(tree->Statistics().defeatedSnowmansSniper, 1u) << "the weapon of the last damage";
    EXPECT_EQ(tree->Score() - score, 3 + 2) << "start health plus the stealer's bonus";
    EXPECT_EQ(carried->object().parent(), nullptr) << "dropped where it stood";
    EXPECT_TRUE(carried->enabled());
}

TEST_F(Snowman, BurstsWhereItIsDefeatedAndKeepsItsFrostOnceSlowed) {
    // The template's effects: a burst that waits inactive, and frost.
    Object& burst = templates.createObject("Burst");
    // The effects hang under the template so that a clone receives its own pair, which is checked
    // below by comparing addresses.
    burst.setParent(snowmanTemplate.get(), false);
    burst.setActive(false);
    auto& burstParticles = burst.addComponent<ParticleSystem>();
    Object& frostObject = templates.createObject("Frost");
    frostObject.setParent(snowmanTemplate.get(), false);
    auto& frostParticles = frostObject.addComponent<ParticleSystem>();
    auto* script = snowmanTemplate->getComponent<SnowmanScript>();
    script->explodeParticles = burstParticles;
    script->slowdownParticles = frostParticles;
    tree->snowmanSpawns.clear();
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    SnowmanScript* s = spawnAt(*scene, *snowmanTemplate, tree, {0, 0, -20});
    // These references are watched after the defeat, when s may no longer be used because the
    // snowman can be gone.
    Ref<ParticleSystem> frost = s->slowdownParticles, explode = s->explodeParticles;
    ASSERT_TRUE(frost && explode);
    ASSERT_NE(frost.get(), &frostParticles) << "the clone's own effects";
    frames(5);
    EXPECT_FALSE(frost->emission.enabled) << "no frost until snowmen are slowed";
    // Slowing is ordered through the tree, and the snowman's frost must follow within two frames.
    tree->SlowSnowmans();
    frames(2);
    EXPECT_TRUE(frost->emission.enabled);
    EXPECT_FALSE(explode->object().activeSelf());

    Vec3 at = s->object().position();
    // The damage is far above the start health, so this single hit defeats the snowman.
    s->Damage(Vec3(0, 0, 1), 99, WeaponType::Sniper);
    frames(2);
    ASSERT_TRUE(explode && frost);
    EXPECT_TRUE(explode->object().activeSelf()) << "bursts";
    EXPECT_EQ(explode->object().parent(), nullptr) << "left behind to finish";
    EXPECT_LT(glm::distance(explode->object().position(), at), 1.0f);
    // Both effects are detached so that they are not removed together with the snowman. The burst
    // becomes active, while the frost stops emitting.
    EXPECT_EQ(frost->object().parent(), nullptr);
    EXPECT_FALSE(frost->emission.enabled);
    ASSERT_TRUE(runUntil([&] { return !explode && !frost; }, 4)) << "and gone after a while";
}

TEST_F(Snowman, MeltingReportsTheKillAndNoWeaponForLanternsAndFires) {
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    SnowmanScript* a = spawnAt(*scene, *snowmanTemplate, tree, {5, 0, -15});
    SnowmanScript* b = spawnAt(*scene, *snowmanTemplate, tree, {-5, 0, -15});
    // From a health of 3 this call leaves 1, and the next takes 1.5 and so crosses zero. Only that
    // second call returns true; the third finds the snowman already defeated.
    EXPECT_FALSE(a->Melt(2.0f));
    EXPECT_TRUE(a->Melt(1.5f)) << "this call brought health to zero";
    EXPECT_FALSE(a->Melt(1.0f));
    // A melt of 5 is enough from full health. The weapon passed here is credited with the defeat,
    // whereas the calls on a name none.
    EXPECT_TRUE(b->Melt(5.0f, WeaponType::Flare));
    frames(2);
    EXPECT_EQ(tree->Statistics().defeatedSnowmans, 2u);
    EXPECT_EQ(tree->Statistics().defeatedSnowmansFlare, 1u);
    EXPECT_EQ(tree->Statistics().defeatedSnowmansPistol, 0u) << "a lantern counts for no weapon";
}

TEST_F(Snowman, FleeDropsThePresentAndNeverTurnsBack) {
    tree->snowmanSpawns.clear();
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    SnowmanScript* s = spawnAt(*scene, *snowmanTemplate, tree, {0, 0, -20});
    ASSERT_TRUE(runUntil([&] { return s->HasPresent(); }, 25));
    PresentScript* carried = s->StolenPresent();
    Vec3 where = s->object().position();
    s->Flee();
    // No frame runs between Flee() and these checks, so the present must be released within the
    // call itself.
    EXPECT_FALSE(s->HasPresent());
    EXPECT_TRUE(s->IsEscaping());
    EXPECT_EQ(carried->object().parent(), nullptr);
    EXPECT_LT(glm::distance(carried->object().position(), where), 3.0f);
    // Enough frames to walk some way, so the distance check below proves that it keeps heading for
    // the exit and does not just stand there with empty hands.
    frames(240);
    EXPECT_FALSE(s->HasPresent()) << "a fleeing snowman takes nothing more";
    EXPECT_LT(glm::distance(s->object().position(), s->ExitPosition()),
              glm::distance(where, s->ExitPosition()));
}

TEST_F(Snowman, TurnsBackEmptyHandedWhenNoPresentIsLeft) {
    tree->snowmanSpawns.clear();
    tree->startPresentCount = 1;  // 1.5 rounds to 2
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    frames(2);  // the director has set the snowmen's speed
    // This snowman only serves to empty the pile. It stands at the tree within reach of the
    // presents, and the loop steals and destroys them until StealPresent() returns null.
    SnowmanScript* thief = spawnAt(*scene, *snowmanTemplate, tree, tree->object().position());
    while (PresentScript* p = tree->StealPresent(*thief)) tree->PresentStolenAndDestroyed(*p);
    ASSERT_EQ(tree->PresentCount(), 0);
    SnowmanScript* s = spawnAt(*scene, *snowmanTemplate, tree, {0, 0, -20});
    ASSERT_TRUE(runUntil([&] { return s->IsEscaping(); }, 25));
    EXPECT_FALSE(s->HasPresent());
    EXPECT_LT(glm::distance(s->object().position(), tree->object().position()), 3.0f)
        << "it came to the tree first";
    // Taken before the wait, since the plain pointer s dangles as soon as the snowman removes
    // itself.
    Ref<SnowmanScript> gone(s);
    ASSERT_TRUE(runUntil([&] { return !gone; }, 30)) << "walks out and vanishes";
}

TEST_F(Snowman, WithoutALevelItGrowsAndStandsAtSpeedThree) {
    wake();
    // The test sets no tree and does not call Initialize(), so the snowman has to grow by itself.
    // Without a level it has nowhere to go, hence no path.
    Object& o = scene->instantiate(*snowmanTemplate, Vec3(5, 0, 5), Quat(1, 0, 0, 0));
    auto* s = o.getComponent<SnowmanScript>();
    frames(60);
    EXPECT_TRUE(s->HasSpawned());
    EXPECT_FLOAT_EQ(o.getComponent<NavMeshAgent>()->speed, SnowmanScript::SPEED_WITHOUT_LEVEL);
    EXPECT_FALSE(o.getComponent<NavMeshAgent>()->hasPath());
}

}  // namespace level_test

namespace level_test {

TEST_F(Snowman, BodyShaderGetsMovementHeightTiltAndTiltHeight) {
    tree->snowmanSpawns.clear();
    // The renderer must be on the template before the clone is made, so that the spawned snowman
    // has a body whose properties can be read.
    snowmanTemplate->addComponent<MeshRenderer>();
    wake();
    frame();
    ASSERT_TRUE(tree->StartGame());
    SnowmanScript* s = spawnAt(*scene, *snowmanTemplate, tree, {0, 0, -20});
    ASSERT_TRUE(runUntil([&] { return s->HasSpawned(); }, 2));
    frames(60);  // walking now
    auto* body = s->object().getComponent<MeshRenderer>();
    Vec4 movement = body->properties.getVector("Movement");
    float speed = glm::length(s->object().getComponent<NavMeshAgent>()->velocity());
    EXPECT_GT(speed, 0.5f);
    // The x part is the speed as a share of the maximum, limited to 0..1: half the maximum speed
    // gives 0.5.
    EXPECT_NEAR(movement.x, clamp01(speed / SnowmanScript::MOVEMENT_ANIMATION_MAX_SPEED), 0.05f);
    EXPECT_FLOAT_EQ(movement.y, SnowmanScript::MOVEMENT_ANIMATION_HEIGHT);
    EXPECT_FLOAT_EQ(movement.z, s->TiltRadians());
    EXPECT_FLOAT_EQ(movement.w, SnowmanScript::TILT_ANIMATION_HEIGHT);

    // The damage direction equals the way the snowman faces, so the tilt in z must turn negative.
    s->Damage(s->object().forward(), 1, WeaponType::Pistol);
    frames(3);
    EXPECT_LT(body->properties.getVector("Movement").z, -0.05f)
        << "a hit from behind tips the body away";
}

}  // namespace level_test
