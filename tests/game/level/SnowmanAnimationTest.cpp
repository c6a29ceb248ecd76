// The snowman's body rocks as it rolls along and hops when a snowball hits it;
// none of it moves the snowman itself.
#include "LevelFixture.h"

#include "engine/animation/Animator.h"
#include "game/snowmen/SnowmanAnimationScript.h"
#include "game/snowmen/SnowmanClips.h"

namespace level_test {

namespace {

// Gives the shared snowman template an animated body and grows one such snowman in a started game.
// The tests then read the model child's local pose separately from the snowman's own position.
class SnowmanAnimation : public LevelFixture {
  protected:
    // The template gains what Snowman.json gives it: the body on a child,
    // posed by an animator.
    void animate() {
        // These changes go into the template, so they must be made before spawn() clones it.
        Object& model = templates.createObject("Model", snowmanTemplate.get());
        model.addComponent<MeshRenderer>();
        auto& script = *snowmanTemplate->getComponent<SnowmanScript>();
        script.meshRenderer = *model.getComponent<MeshRenderer>();
        auto& animator = snowmanTemplate->addComponent<Animator>();
        // The animator poses the child listed here, and model() finds the same child in the clone
        // by its name.
        animator.bones = {{"Model", Ref<Object>(model)}};
        animator.states = {{"Roll", 1, SnowmanClips::ROLL, 1}, {"Hop", 1, SnowmanClips::HOP, 1}};
        auto& driver = snowmanTemplate->addComponent<VELKT::SnowmanAnimationScript>();
        driver.snowman = script;
        driver.animator = animator;
    }
    SnowmanScript* spawn(Vec3 at) {
        Object& o = scene->instantiate(*snowmanTemplate, at, Quat(1, 0, 0, 0));
        auto* s = o.getComponent<SnowmanScript>();
        // The tree has to be set before Initialize(), so that the snowman starts out as part of
        // the level.
        s->christmasTree = tree;
        s->Initialize();
        return s;
    }
    static Object& model(SnowmanScript& s) { return *s.object().find("Model"); }
    // One animated snowman of a started game, grown and on its way.
    SnowmanScript* grownSnowman(bool presented) {
        // This switch is static and so outlives the test; TearDown() sets it back.
        Animator::setPresented(presented);
        // Without spawn points no wave adds further snowmen.
        tree->snowmanSpawns.clear();
        animate();
        wake();
        frame();
        EXPECT_TRUE(tree->StartGame());
        SnowmanScript* s = spawn({0, 0, -20});
        EXPECT_TRUE(runUntil([&] { return s->HasSpawned(); }, 2));
        return s;
    }
    void TearDown() override {
        // Without this, a test that turned presentation off would leave it off for those that run
        // later in the same process.
        Animator::setPresented(true);
        LevelFixture::TearDown();
    }
};

}  // namespace

TEST_F(SnowmanAnimation, RocksWhileRollingAndHopsWhenHit) {
    SnowmanScript* s = grownSnowman(true);
    frames(30);  // rolling now
    // The largest angle over 60 frames is kept, because a single frame could catch the body
    // upright in mid-swing.
    float most = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        most = std::max(most, angle(model(*s).localRotation(), Quat(1, 0, 0, 0)));
        EXPECT_LT(model(*s).localPosition().y, 0.05f) << "no hop without a hit";
    }
    EXPECT_GT(most, 1.0f) << "rocks from side to side";
    EXPECT_LE(most, SnowmanClips::ROLL_DEGREES + 0.1f);

    Vec3 feet = s->object().position();
    // One point of damage leaves the snowman alive, so there is still a body to hop.
    s->Damage(s->object().forward(), 1, WeaponType::Pistol);
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        highest = std::max(highest, model(*s).localPosition().y);
    }
    EXPECT_NEAR(highest, SnowmanClips::HOP_HEIGHT, 0.05f) << "a hit starts a hop";
    EXPECT_LT(model(*s).localPosition().y, 0.05f) << "and it lands again";
    EXPECT_LT(std::fabs(s->object().position().y - feet.y), 0.05f) << "the snowman stays down";

    // Two hits: two hops.
    s->Damage(s->object().forward(), 1, WeaponType::Pistol);
    // Six frames after the hit the body is already in the air, which shows that a hop can start
    // again after an earlier one has ended.
    frames(6);
    EXPECT_GT(model(*s).localPosition().y, 0.1f);
}

TEST_F(SnowmanAnimation, UnpresentedTheBodyStaysPut) {
    SnowmanScript* s = grownSnowman(false);
    s->Damage(s->object().forward(), 1, WeaponType::Pistol);
    // The pose is compared exactly, since an unpresented animator must not write even a tiny
    // offset to the model.
    for (int i = 0; i < 30; ++i) {
        frame();
        EXPECT_EQ(model(*s).localPosition(), Vec3(0));
        EXPECT_EQ(model(*s).localRotation(), Quat(1, 0, 0, 0));
    }
}

}  // namespace level_test
