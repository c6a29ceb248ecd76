// The animals' calls start when their attacks do and reach the loopback
// mix: the dog's bark as it catches its snowman, the wolf's howl and the
// bear's roar as they begin, with the clips the sound tool made.
#include "AnimalFixture.h"

#include "app/GameSession.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "game/sfx/VariantAudioSource.h"

#include <cmath>

namespace animals_test {

namespace {

class AnimalCalls : public AnimalFixture {
  protected:
    void SetUp() override {
        AnimalFixture::SetUp();
        snowball::loadSoundClips();
        std::string error;
        out = OpenAlOutput::open(OpenAlOutput::Mode::Loopback, 16, error);
        ASSERT_TRUE(out) << error;
        scene->createObject("Listener", holder).addComponent<AudioListener>();
    }
    // A call of its own on the animal, as the templates give them.
    Ref<SFX::VariantAudioSource> call(Component& animal, std::vector<std::string> clips) {
        Object& o = scene->createObject("Call", &animal.object());
        auto& v = o.addComponent<SFX::VariantAudioSource>();
        for (const std::string& c : clips) EXPECT_GT(AudioClips::length(c), 0.1f) << c;
        v.clips = std::move(clips);
        v.spatialBlend = 0;
        return Ref<SFX::VariantAudioSource>(v);
    }
    static bool playing(SFX::VariantAudioSource& v) {
        for (auto& a : v.Audios())
            if (a && a->isPlaying()) return true;
        return false;
    }
    // Loudness of the next tenth of a second of the mix.
    float level() {
        out->update(*scene, 1.0f / 60.0f);
        std::vector<float> samples;
        out->render(4800, samples);
        double sum = 0;
        for (float x : samples) sum += double(x) * x;
        return samples.empty() ? 0.0f : float(std::sqrt(sum / double(samples.size())));
    }
    // Runs until `started`, checking the call is silent before and heard on that frame.
    void expectCallWhen(SFX::VariantAudioSource& v, const std::function<bool()>& started,
                        double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (started()) break;
            ASSERT_FALSE(playing(v)) << "no call before its attack, frame " << i;
            frame();
        }
        ASSERT_TRUE(started());
        EXPECT_TRUE(playing(v));
        EXPECT_GT(level(), 0.02f) << "heard in the mix";
    }

    std::unique_ptr<OpenAlOutput> out;
};

}  // namespace

TEST_F(AnimalCalls, TheDogBarksAsItCatchesItsSnowman) {
    tree->snowmanMaxCount = 1;
    DogScript& dog = addDog({0, 0, 5});
    dog.attackInterval = 2;
    dog.barkAudio = call(dog, {"DogBark_1", "DogBark_2", "DogBark_3"});
    start();
    ASSERT_TRUE(waitForSnowmen(1));
    expectCallWhen(
        *dog.barkAudio, [&] { return dog.IsBarking(); }, 30);
}

TEST_F(AnimalCalls, TheWolfHowlsAndTheBearRoarsAsTheirAttacksBegin) {
    tree->snowmanMaxCount = 1;
    WolfScript& wolf = addWolf({0, 0, -3});
    wolf.attackInterval = 2;
    wolf.vuuuooohAudio = call(wolf, {"WolfHowl_1", "WolfHowl_2"});
    BearCircleMovementScript& bear = addBear({0, 0, 0}, 12);
    bear.attackInterval = 2;
    bear.rawrAudio = call(bear, {"BearRoar_1", "BearRoar_2"});
    start();
    expectCallWhen(
        *bear.rawrAudio, [&] { return bear.IsRoaring(); }, 12);
    expectCallWhen(
        *wolf.vuuuooohAudio, [&] { return wolf.IsHowling(); }, 30);
}

}  // namespace animals_test
