// Santa's and the snowman's templates carry an animator wired to their
// models' parts, playing clips that exist, and the script that drives it.
#include "app/ComponentRegistration.h"
#include "engine/animation/AnimationClipLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/santa/SantaAnimationScript.h"
#include "game/santa/SantaClips.h"
#include "game/santa/SantaControlScript.h"
#include "game/snowmen/SnowmanAnimationScript.h"
#include "game/snowmen/SnowmanClips.h"
#include "game/snowmen/SnowmanScript.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace frost;
using VELKT::SantaAnimationScript;
using VELKT::SantaClips;

// The template's animator finds every bone and plays clips that exist.
TEST(SantaTemplate, TheAnimatorIsWiredToHisPartsAndClips) {
    // Registration and clip definition come first: the template is built from registered
    // components, and the library can find only clips that are defined.
    snowball::registerAllComponents();
    SantaClips::Define();
    SceneLoader loader(SceneLoader::findContentRoot());
    LoadError error;
    Object* root = loader.templates().get("Santa", &error);
    ASSERT_NE(root, nullptr) << error.message();
    auto* animator = root->getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    auto* control = root->getComponent<VELKT::SantaControlScript>();
    ASSERT_NE(control, nullptr);
    // The control script must point to the animator on the same root, not to another one.
    EXPECT_EQ(control->animator.get(), animator);
    std::set<std::string> bones;
    for (const Animator::Bone& b : animator->bones) {
        // A target that was not resolved while loading tests false here; the name in the message
        // tells which bone it is.
        EXPECT_TRUE(b.target) << b.name;
        bones.insert(b.name);
    }
    // Looks for required names only, so further bones in the template do not fail the test.
    for (const char* name : {"Model", "Body", "Head", "RightArm", "LeftArm", "RightLeg", "LeftLeg",
                             "RightFoot", "LeftFoot"})
        EXPECT_TRUE(bones.count(name)) << name;
    // Order counts here: the last bone must be the same object that the control script holds as
    // its left foot.
    EXPECT_EQ(animator->bones.back().target.get(), control->leftFoot.get());
    for (const char* state : {"Idle", "Locomotion", "Jump", "Aim"}) {
        Animator::State* s = animator->state(state);
        ASSERT_NE(s, nullptr) << state;
        // A state refers to its clip by name through motion, so a misspelled name would show up
        // only in this lookup.
        EXPECT_NE(AnimationClipLibrary::find(s->motion), nullptr) << s->motion;
    }
    for (const char* rig : {"TorsoAim", "HeadAim", "WeaponAim", "LanternAim"})
        EXPECT_NE(animator->rigLayer(rig), nullptr) << rig;
    auto* script = root->getComponent<SantaAnimationScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->animator.get(), animator);
}

// The snowman has a single bone, the child model. Clips pose that child while the root stays free
// for the snowman's own movement.
TEST(SnowmanTemplate, TheBodyIsAPosedChildThatTakesTheMovementVector) {
    snowball::registerAllComponents();
    VELKT::SnowmanClips::Define();
    SceneLoader loader(SceneLoader::findContentRoot());
    LoadError error;
    Object* root = loader.templates().get("Snowman", &error);
    ASSERT_NE(root, nullptr) << error.message();
    auto* snowman = root->getComponent<VELKT::SnowmanScript>();
    auto* animator = root->getComponent<Animator>();
    ASSERT_TRUE(snowman && animator);
    // Asserted, not just expected, because bones[0] is read next.
    ASSERT_EQ(animator->bones.size(), 1u);
    Object* model = animator->bones[0].target.get();
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model, root) << "the hop moves the body, never the snowman";
    // The renderer must sit on the posed child; on the root, the visible body would not follow the
    // hop.
    EXPECT_EQ(snowman->meshRenderer.get(), model->getComponent<MeshRenderer>());
    // Goes through the states the template holds, so one added later is checked too.
    for (const Animator::State& s : animator->states)
        EXPECT_NE(AnimationClipLibrary::find(s.motion), nullptr) << s.motion;
    auto* script = root->getComponent<VELKT::SnowmanAnimationScript>();
    ASSERT_NE(script, nullptr);
    // The script on the root joins the two: it must refer to this same animator and, below, to
    // this same snowman.
    EXPECT_EQ(script->animator.get(), animator);
    EXPECT_EQ(script->snowman.get(), snowman);
}

}  // namespace
