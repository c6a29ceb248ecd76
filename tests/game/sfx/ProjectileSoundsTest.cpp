// A snowball whooshes off as it is thrown, and a hit on the terrain crunches
// or splats: the sounds start as the ball appears and as it lands, and reach
// the loopback mix.
#include "app/ComponentRegistration.h"
#include "app/GameSession.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/sfx/VariantAudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace frost;

float level(OpenAlOutput& out, Scene& scene) {
    out.update(scene, 1.0f / 60.0f);
    std::vector<float> samples;
    out.render(4800, samples);
    double sum = 0;
    for (float x : samples) sum += double(x) * x;
    return samples.empty() ? 0.0f : float(std::sqrt(sum / double(samples.size())));
}

TEST(ProjectileSounds, TheThrowPlaysAsTheBallAppearsAndTheHitWhereItLands) {
    Time::reset();
    snowball::registerAllComponents();
    snowball::loadSoundClips();
    SceneLoader loader(SceneLoader::findContentRoot());
    struct Case {
        const char* templateName;
        const char* part;  // the object of the sound inside the template
        const char* clipPrefix;
    };
    for (Case c : {Case{"Snowball", "Throw", "SnowballThrow_"}}) {
        SCOPED_TRACE(c.templateName);
        LoadError loadError;
        Object* root = loader.templates().get(c.templateName, &loadError);
        ASSERT_NE(root, nullptr) << loadError.message();
        Object* part = *c.part ? root->find(c.part) : root;
        ASSERT_NE(part, nullptr);
        std::string error;  // a device of its own: the last case's voices play out
        auto out = OpenAlOutput::open(OpenAlOutput::Mode::Loopback, 16, error);
        ASSERT_TRUE(out) << error;
        Scene scene("sounds");
        scene.createObject("Listener").addComponent<AudioListener>();
        FrameLoop loop;
        loop.frame(scene, 1.0f / 60.0f);
        EXPECT_LT(level(*out, scene), 1e-4f) << "silent before";
        Object& made = scene.instantiate(*part, Vec3(0, 0, 2), Quat(1, 0, 0, 0));
        loop.frame(scene, 1.0f / 60.0f);
        std::vector<AudioSource*> sounds = made.getComponents<AudioSource>();
        ASSERT_EQ(sounds.size(), 1u) << "one variant plays";
        EXPECT_TRUE(sounds[0]->isPlaying());
        EXPECT_EQ(sounds[0]->clip.rfind(c.clipPrefix, 0), 0u) << sounds[0]->clip;
        EXPECT_GT(level(*out, scene), 0.005f) << "heard in the mix";
    }

    // The terrain hit picks among the crunches and the bursts, at the ball's position.
    LoadError loadError;
    Object* ball = loader.templates().get("Snowball", &loadError);
    ASSERT_NE(ball, nullptr) << loadError.message();
    std::set<std::string> heard;
    std::string error;
    auto out = OpenAlOutput::open(OpenAlOutput::Mode::Loopback, 16, error);
    ASSERT_TRUE(out) << error;
    Scene scene("hits");
    scene.createObject("Listener").addComponent<AudioListener>();
    FrameLoop loop;
    Object& copy = scene.instantiate(*ball, Vec3(0, 0, 2), Quat(1, 0, 0, 0));
    loop.frame(scene, 1.0f / 60.0f);
    auto* hit = copy.getComponent<VELKT::SFX::VariantAudioSource>();
    ASSERT_NE(hit, nullptr);
    for (int i = 0; i < 40; ++i) hit->PlayOneShot(Vec3(0, 0, 3));
    for (AudioSource* a : scene.findComponents<AudioSource>())
        if (a->isPlaying() && a->object().position() == Vec3(0, 0, 3))
            heard.insert(a->clip.substr(0, a->clip.find('_')));
    EXPECT_EQ(heard, (std::set<std::string>{"SnowballBurst", "SnowballHit"}));
    EXPECT_GT(level(*out, scene), 0.005f) << "heard in the mix";
}

}  // namespace
