// The cost of sound: the game's own per-frame audio work for a crowd of 32
// snowmen (rolling loops, melting, distance fade-out and its ranking, the
// level's mix), and OpenAL's loopback mixing of 64 voices per 1/60 s.
#include "engine/audio/AudioComponents.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/sfx/AudioDistanceFadeOut.h"
#include "game/sfx/AudioDistanceFadeOutManager.h"
#include "game/sfx/LevelAudioMix.h"
#include "game/sfx/SnowmanAudio.h"
#include "game/sfx/VariantAudioRandomizer.h"
#include "game/sfx/VariantAudioSource.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <stdexcept>

using namespace frost;
using namespace VELKT;

namespace {

// Fills a clip with seconds * 44100 samples of noise, so 2 s gives 88200, and registers it under
// the given name. The generator starts from the same value on every call, so every run mixes the
// same sound and a shorter clip is the beginning of a longer one.
void addNoise(const char* name, float seconds) {
    auto clip = std::make_shared<ClipSamples>();
    clip->samples.resize(size_t(seconds * 44100));
    uint32_t x = 1;
    // The unsigned state wraps modulo 2^32. Its top 12 bits, 0 to 4095, less 2048 give samples
    // from -2048 to 2047, about a sixteenth of full scale. The first state is 1015568748, whose
    // top bits are 968, so the first sample is -1080.
    for (int16_t& s : clip->samples) s = int16_t((x = x * 1664525u + 1013904223u) >> 20) - 2048;
    AudioClips::add(name, clip);
}

// The scene is declared first and so destroyed last, after the snowmen and the mix that refer to
// its components. The raw pointers own nothing: the fades and the manager belong to scene objects.
struct Crowd {
    Scene scene{"crowd"};
    std::vector<SFX::SnowmanAudio> snowmen;
    std::vector<SFX::AudioDistanceFadeOut*> fades;
    SFX::AudioDistanceFadeOutManager* manager = nullptr;
    LevelAudioMix mix;
    LevelAudioMix::Frame frame;

    explicit Crowd(int count) {
        addNoise("Roll", 2);
        addNoise("Voice", 0.5f);
        scene.createObject("Listener").addComponent<AudioListener>();
        auto& mixer = scene.createObject("Mixer").addComponent<AudioMixer>();
        mixer.groups = {
            {"Master", "", 0, 1}, {"SFX", "Master", 0, 1}, {"Ambience", "Master", 0, 1}};
        // These names are the link to the mix below, which addresses the mixer by the same
        // strings. A parameter renamed here has to be renamed there too.
        mixer.exposedParameters = {{"SFXVolume", 0, "SFX", AudioMixer::Property::Volume},
                                   {"SFXPitch", 1, "SFX", AudioMixer::Property::Pitch},
                                   {"AmbienceVolume", 0, "Ambience", AudioMixer::Property::Volume}};
        mix.masterMixer = mixer;
        mix.timeScalePitchParameters = {{"SFXPitch", 1}};
        mix.muteInPauseParameters = {"SFXVolume"};
        mix.onlySfxVolumeParameters = {"AmbienceVolume"};
        mix.ambientCalmVolume = AnimationCurve({{0, 0.5f, 0, 0}, {1, 0.2f, 0, 0}});
        manager = &scene.createObject("FadeOuts").addComponent<SFX::AudioDistanceFadeOutManager>();
        // Sized once before the loop, so the references taken to the elements stay valid while
        // they are filled in.
        snowmen.resize(size_t(count));
        for (int i = 0; i < count; ++i) {
            Object& o = scene.createObject("Snowman");
            // A ring of radius 20 with one radian between neighbours: snowman 0 stands at (20, 0,
            // 0), snowman 1 near (10.8, 0, 16.8). No two of the 32 share a place.
            o.setPosition({std::cos(float(i)) * 20, 0, std::sin(float(i)) * 20});
            auto& roll = scene.createObject("Roll", &o).addComponent<AudioSource>();
            roll.clip = "Roll";
            roll.loop = true;
            roll.spatialBlend = 1;
            auto& fade = roll.object().addComponent<SFX::AudioDistanceFadeOut>();
            fade.audioSource = roll;
            fade.distanceGroup = "SnowmanRoll";
            manager->Add(fade, fade);
            fades.push_back(&fade);
            auto& melt = scene.createObject("Melt", &o).addComponent<AudioSource>();
            melt.clip = "Roll";
            melt.loop = true;
            Object& voice = scene.createObject("Voice", &o);
            // Inactive while its components are added, so that the clips and the gate's source are
            // set before the object goes live.
            voice.setActive(false);
            auto& v = voice.addComponent<SFX::VariantAudioSource>();
            v.clips = {"Voice", "Voice", "Voice"};
            auto& gate = voice.addComponent<SFX::VariantAudioRandomizer>();
            gate.sfx = v;
            voice.setActive(true);
            SFX::SnowmanAudio& a = snowmen[size_t(i)];
            a.moveAudio = roll;
            a.moveAudioDistance = fade;
            a.meltAudio = melt;
            a.snowballHitAudio = gate;
            // Both tangents equal the slope between the keys, (1.3 - 0.7) / 1 = 0.6, which makes
            // the curve a straight line: 0.5 gives a pitch of 1.0.
            a.moveAudioPitch = AnimationCurve({{0, 0.7f, 0.6f, 0.6f}, {1, 1.3f, 0.6f, 0.6f}});
            a.moveAudioVolume =
                AnimationCurve({{0, 0, 0, 0}, {0.15f, 0.35f, 0, 0}, {1, 0.9f, 0, 0}});
        }
        frame.gameStarted = true;
        frame.realDelta = 1.0f / 60.0f;
    }

    // What the game's scripts do for sound in one frame.
    void gameFrame(int n) {
        float dt = 1.0f / 60.0f;
        for (size_t i = 0; i < snowmen.size(); ++i) {
            // The first argument swings between 0.1 and 0.9, shifted by the index so the snowmen
            // are out of step. The flag holds for 10 frames in 90: at n = 0 it is set for snowmen
            // 0 to 9, at n = 1 for 0 to 8.
            snowmen[i].Update(0.5f + 0.4f * std::sin(float(n + int(i)) * 0.1f),
                              (n + int(i)) % 90 < 10, dt);
            fades[i]->update();
        }
        // Ranked after every fade has had its update for this frame, from a point that sweeps 5
        // units to either side so the distances keep changing.
        manager->Rank({std::sin(float(n) * 0.01f) * 5, 10, -10});
        frame.windStrength = 1 + 4 * (0.5f + 0.5f * std::sin(float(n) * 0.001f));
        frame.realTime += dt;
        mix.Update(frame);
    }
};

void BM_GameAudioFrame_32Snowmen(benchmark::State& state) {
    // The clip registry is shared by the whole process, so clips of an earlier benchmark are
    // dropped first.
    AudioClips::clear();
    Crowd crowd(32);
    int n = 0;
    for (auto _ : state) crowd.gameFrame(n++);
    state.counters["snowmen"] = 32;
}
BENCHMARK(BM_GameAudioFrame_32Snowmen)->Unit(benchmark::kMicrosecond);

// 64 looping voices all real: our mixdown, OpenAL's update and 1/60 s of
// rendering. The share of one core is the time over the 16.7 ms it renders.
void BM_Mix64Voices_Loopback(benchmark::State& state) {
    AudioClips::clear();
    addNoise("Loop", 3);
    Scene scene{"voices"};
    scene.createObject("Listener").addComponent<AudioListener>();
    for (int i = 0; i < 64; ++i) {
        Object& o = scene.createObject("Voice");
        o.setPosition({std::cos(float(i)) * 10, 0, std::sin(float(i)) * 10});
        auto& s = o.addComponent<AudioSource>();
        s.playOnAwake = false;
        s.clip = "Loop";
        s.loop = true;
        // Odd voices are fully spatial and even ones flat, 32 of each. The pitches run from 0.8 to
        // 1.43, so nearly all voices play off their natural rate.
        s.spatialBlend = i % 2 ? 1.0f : 0.0f;
        s.pitch = 0.8f + 0.01f * float(i);
        s.volume = 0.05f;
        s.play();
    }
    std::string error;
    auto out = OpenAlOutput::open(OpenAlOutput::Mode::Loopback, 64, error);
    if (!out) throw std::runtime_error(error);
    std::vector<float> samples;
    // Whole samples per step by integer division: a rate of 48000 would give 800.
    const int frames = OpenAlOutput::kSampleRate / 60;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        out->update(scene, 1.0f / 60.0f);
        out->render(frames, samples);
        benchmark::DoNotOptimize(samples.data());
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["voices"] = out->voicesPlaying();
    // Wall time over the sound time rendered. For example, 6000 iterations render 100 s; if they
    // take 2 s, the counter reads 2 percent.
    state.counters["corePercent"] = 100.0 * wall / (double(state.iterations()) / 60.0);
}
BENCHMARK(BM_Mix64Voices_Loopback)->Unit(benchmark::kMicrosecond);

}  // namespace
