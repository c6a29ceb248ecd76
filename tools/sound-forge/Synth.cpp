/*
 * Provides the generators, filters and envelopes that sounds are built from. Generators return a
 * new buffer, while filters and shapers change theirs in place. Time functions receive seconds
 * from the start of the buffer and are called for each sample, so pitch, cutoff and gain can move
 * freely. Noise and crackles share rng_, which makes their result depend on the calls before.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace forge {
namespace {
constexpr float kTwoPi = 6.28318530718f;
}

Buffer Synth::white(float s) {
    Buffer b(size_t(s * kRate));
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    for (float& x : b) x = d(rng_);
    return b;
}

Buffer Synth::brown(float s) {
    Buffer b = white(s);
    float y = 0.0f;
    for (float& x : b) {
        // A leaky sum favours low frequencies; the leak keeps it from drifting away.
        y = 0.985f * y + 0.12f * x;
        x = y;
    }
    return b;
}

Buffer Synth::tone(float s, const std::function<float(float)>& hz, float phase) const {
    Buffer b(size_t(s * kRate));
    for (size_t i = 0; i < b.size(); ++i) {
        b[i] = std::sin(phase);
        // Adding up the phase lets the pitch change without jumps in the wave.
        phase += kTwoPi * hz(float(i) / kRate) / kRate;
    }
    return b;
}

Buffer Synth::fm(float s, const std::function<float(float)>& hz, float ratio,
                 const std::function<float(float)>& index) const {
    Buffer b(size_t(s * kRate));
    float pc = 0.0f, pm = 0.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate, f = hz(t);
        // An index of 0 leaves a plain sine; a larger one adds overtones.
        b[i] = std::sin(pc + index(t) * std::sin(pm));
        pc += kTwoPi * f / kRate;
        pm += kTwoPi * f * ratio / kRate;
    }
    return b;
}

Buffer Synth::pulses(float s, const std::function<float(float)>& hz) const {
    Buffer b(size_t(s * kRate));
    float phase = 0.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        phase += hz(float(i) / kRate) / kRate;
        // Wraps once per sample, so hz must stay below the sample rate.
        if (phase >= 1.0f) phase -= 1.0f;
        // A soft saw with a sharp closing edge, like a glottal pulse.
        b[i] = phase < 0.6f ? std::sin(phase / 0.6f * 3.14159f)
                            : -0.3f * (1.0f - (phase - 0.6f) / 0.4f);
    }
    return b;
}

Buffer Synth::crackles(float s, float perSecond, float length) {
    Buffer b(size_t(s * kRate), 0.0f);
    int count = int(s * perSecond);
    for (int k = 0; k < count; ++k) {
        // Grains start early enough to fit; if one is longer than the buffer, it starts at 0 and
        // is cut off.
        float at = uniform(0.0f, std::max(0.0f, s - length)), amp = uniform(0.2f, 1.0f);
        size_t start = size_t(at * kRate), n = size_t(length * kRate);
        for (size_t i = 0; i < n && start + i < b.size(); ++i)
            b[start + i] += amp * uniform(-1.0f, 1.0f) * std::exp(-float(i) / (float(n) * 0.25f));
    }
    return b;
}

void filter(Buffer& b, Pass pass, const std::function<float(float)>& cutoffHz, float resonance) {
    // Damping is the inverse of resonance: 2 gives 0.5, and anything above 20 acts like 20.
    float low = 0.0f, band = 0.0f, damp = std::clamp(1.0f / std::max(resonance, 0.1f), 0.05f, 2.0f);
    for (size_t i = 0; i < b.size(); ++i) {
        float fc = std::clamp(cutoffHz(float(i) / kRate), 10.0f, kRate * 0.2f);
        float f = 2.0f * std::sin(3.14159f * fc / kRate);
        // The order matters: low uses the previous band, high the new low, and band the new high.
        low += f * band;
        float high = b[i] - low - damp * band;
        band += f * high;
        b[i] = pass == Pass::Low ? low : pass == Pass::High ? high : band;
    }
}

void lowpass(Buffer& b, float hz) {
    filter(b, Pass::Low, [hz](float) { return hz; });
}
void highpass(Buffer& b, float hz) {
    filter(b, Pass::High, [hz](float) { return hz; });
}
void bandpass(Buffer& b, float hz, float q) {
    filter(
        b, Pass::Band, [hz](float) { return hz; }, q);
}

void shape(Buffer& b, const std::function<float(float)>& gain) {
    for (size_t i = 0; i < b.size(); ++i) b[i] *= gain(float(i) / kRate);
}

float ad(float t, float attack, float decay) {
    if (t < attack) return t / std::max(attack, 1e-5f);
    // Falls to 37% after decay seconds and never quite reaches zero.
    return std::exp(-(t - attack) / std::max(decay, 1e-5f));
}

float adsr(float t, float attack, float decay, float sustain, float release, float length) {
    float g;
    if (t < attack)
        g = t / std::max(attack, 1e-5f);
    else if (t < attack + decay)
        g = 1.0f - (1.0f - sustain) * (t - attack) / std::max(decay, 1e-5f);
    else
        g = sustain;
    // Multiplies whatever stage is running, so a release may begin before the decay is over.
    if (t > length - release) g *= std::max(0.0f, (length - t) / std::max(release, 1e-5f));
    return g;
}

void add(Buffer& into, const Buffer& b, float gain, float at) {
    size_t start = size_t(std::max(0.0f, at) * kRate);
    // Grows the target with silence when b reaches past its end.
    if (into.size() < start + b.size()) into.resize(start + b.size(), 0.0f);
    for (size_t i = 0; i < b.size(); ++i) into[start + i] += gain * b[i];
}

void normalize(Buffer& b, float peak) {
    float m = 0.0f;
    for (float x : b) m = std::max(m, std::fabs(x));
    // Silence stays as it is, which avoids dividing by zero.
    if (m > 0.0f)
        for (float& x : b) x *= peak / m;
}

void makeLoop(Buffer& b, float fade) {
    // The fade is at most half the buffer.
    size_t n = std::min(size_t(fade * kRate), b.size() / 2);
    if (n == 0) return;
    size_t body = b.size() - n;
    for (size_t i = 0; i < n; ++i) {
        float w = float(i) / float(n);
        // The start now begins with the sample that followed the last one kept, so the wrap is
        // continuous, and the old start fades in over it.
        b[i] = b[i] * w + b[body + i] * (1.0f - w);
    }
    b.resize(body);
}

float seconds(const Buffer& b) {
    return float(b.size()) / kRate;
}

}  // namespace forge
