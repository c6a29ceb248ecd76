// Small synthesis kit for the game's effects: noise, filters, envelopes,
// oscillators and FM, on mono float buffers at one sample rate.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace forge {

constexpr int kRate = 44100;
using Buffer = std::vector<float>;

class Synth {
  public:
    explicit Synth(uint32_t seed) : rng_(seed) {}

    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    Buffer silence(float seconds) const { return Buffer(size_t(seconds * kRate), 0.0f); }
    Buffer white(float seconds);
    // Brown-ish noise: integrated white, for rumbles and wind beds.
    Buffer brown(float seconds);
    // Phase-continuous sine whose frequency follows f(t) in Hz.
    Buffer tone(float seconds, const std::function<float(float)>& hz, float phase = 0.0f) const;
    // Two-operator FM: carrier hz(t), modulator at ratio × carrier, index(t).
    Buffer fm(float seconds, const std::function<float(float)>& hz, float ratio,
              const std::function<float(float)>& index) const;
    // A buzzy pulse train (a voice's glottis) at hz(t).
    Buffer pulses(float seconds, const std::function<float(float)>& hz) const;
    // Sparse clicks, `perSecond` on average, each `length` seconds long.
    Buffer crackles(float seconds, float perSecond, float length);

  private:
    std::mt19937 rng_;
};

// State-variable filter (Chamberlin) with cutoff that may move over time.
enum class Pass { Low, High, Band };
void filter(Buffer& b, Pass pass, const std::function<float(float)>& cutoffHz,
            float resonance = 0.7f);
void lowpass(Buffer& b, float hz);
void highpass(Buffer& b, float hz);
void bandpass(Buffer& b, float hz, float q = 0.7f);

// Envelopes multiply the buffer in place; t in seconds.
void shape(Buffer& b, const std::function<float(float)>& gain);
float ad(float t, float attack,
         float decay);  // linear rise, exponential fall (decay = time constant)
float adsr(float t, float attack, float decay, float sustain, float release, float length);

void add(Buffer& into, const Buffer& b, float gain = 1.0f,
         float at = 0.0f);  // mixes b in at `at` seconds
void normalize(Buffer& b, float peak);
// Loops cleanly: the tail of `fade` seconds cross-fades into the head.
void makeLoop(Buffer& b, float fade);
float seconds(const Buffer& b);

}  // namespace forge
