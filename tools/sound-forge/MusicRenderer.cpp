/*
 * Turns a carol into a time-sorted list of note events and plays that list through FluidSynth into
 * stereo samples. arrange writes the tune twice for the chosen layer, with beats as its clock;
 * renderCarol converts beats to sample positions and alternates between rendering up to an event
 * and applying it. The length depends on the carol alone, so both layers come out equally long.
 * Channel numbers tie programs and arrange together and must be changed in both.
 */
#include "MusicRenderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

namespace forge {
namespace {

struct Event {
    float beat;
    int channel, key, velocity;  // velocity 0: note off
};

// Times the tune is played per render; the second pass changes the instruments.
constexpr int kPasses = 2;
// Channels count from 0, so this is General MIDI's percussion channel 10.
constexpr int kDrums = 9;

void note(std::vector<Event>& ev, float beat, float length, int channel, int key, int velocity) {
    ev.push_back({beat, channel, key, velocity});
    // Released 5% early, so a repeated key is let go before it is struck again: a one-beat note at
    // beat 4 ends at 4.95.
    ev.push_back({beat + length * 0.95f, channel, key, 0});
}

// Programs (General MIDI, from 0): celesta 8, flute 73, string ensemble 48,
// pizzicato 45, harp 46, brass section 61, timpani 47, tremolo strings 44.
std::vector<std::pair<int, int>> programs(Layer layer) {
    if (layer == Layer::Base) return {{0, 8}, {1, 48}, {2, 45}, {3, 46}, {4, 73}};
    return {{5, 61}, {6, 47}, {7, 44}};
}

std::vector<Event> arrange(const Carol& c, Layer layer) {
    std::vector<Event> ev;
    // The chords set the length of the tune, not the melody.
    float tune = c.beats();
    int bar = c.beatsPerBar;
    for (int pass = 0; pass < kPasses; ++pass) {
        float at = tune * float(pass);
        for (size_t b = 0; b < c.chords.size(); ++b) {
            const std::vector<int>& chord = c.chords[b];
            float start = at + float(b) * float(bar);
            if (layer == Layer::Base) {
                // Skips the root, which the bass plays below. Chords must not be empty, as
                // chord[0] is read unchecked.
                for (size_t k = 1; k < chord.size(); ++k)
                    note(ev, start, float(bar), 1, chord[k] + 12, 45);
                note(ev, start, 1.0f, 2, chord[0] - 12, 85);
                // Seven semitones above the bass note, a fifth: a root of 48 gives 36, then 43.
                if (bar == 4) note(ev, start + 2.0f, 1.0f, 2, chord[0] - 5, 70);
                if (pass == 1)  // the second time round a harp breaks the chords up
                    for (int e = 0; e < bar * 2; ++e)
                        note(ev, start + 0.5f * float(e), 0.5f, 3,
                             chord[size_t(e) % chord.size()] + 24, 50);
            } else {
                for (int beat = 0; beat < bar; ++beat) {
                    float t = start + float(beat);
                    // Beats 1 and 3 are strong in four-beat bars, only the first beat in others.
                    bool strong = beat == 0 || (bar == 4 && beat == 2);
                    note(ev, t, 0.5f, kDrums, strong ? 36 : 38, strong ? 100 : 80);
                    note(ev, t, 0.25f, kDrums, 42, 60);
                    note(ev, t + 0.5f, 0.25f, kDrums, 42, 45);
                    note(ev, t + 0.5f, 0.25f, kDrums, 54, 55);
                }
                for (size_t k = 0; k < chord.size(); ++k) {
                    note(ev, start, 0.6f, 5, chord[k] + 12, 80);
                    if (bar == 4) note(ev, start + 2.5f, 0.4f, 5, chord[k] + 12, 65);
                    note(ev, start, float(bar), 7, chord[k] + 24, 50);
                }
                note(ev, start, 1.0f, 6, chord[0] - 12 + 12, 90);
                // Eight strokes fill the last beat, with velocity rising from 60 to 88.
                if (b + 1 == c.chords.size() && pass + 1 == kPasses)  // a roll into the loop
                    for (int r = 0; r < 8; ++r)
                        note(ev, start + float(bar) - 1.0f + 0.125f * float(r), 0.125f, 6, chord[0],
                             60 + 4 * r);
            }
        }
        if (layer == Layer::Base)
            for (const Note& n : c.melody) {
                // Stopping here relies on the melody being sorted by beat.
                if (n.beat >= tune) break;
                note(ev, at + n.beat, n.length, pass == 0 ? 0 : 4, n.key + (pass == 0 ? 12 : 0),
                     95);
            }
    }
    // renderCarol only moves forwards in time, so events must be in order; a stable sort keeps
    // simultaneous ones as they were added.
    std::stable_sort(ev.begin(), ev.end(),
                     [](const Event& a, const Event& b) { return a.beat < b.beat; });
    return ev;
}

}  // namespace

std::vector<float> renderCarol(const Carol& carol, Layer layer, const std::string& soundFont,
                               std::string& error) {
    fluid_set_log_function(FLUID_WARN, nullptr,
                           nullptr);  // its font warnings are noise in a build log
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kMusicRate);
    fluid_settings_setnum(settings, "synth.gain", 0.9);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    std::vector<float> out;
    if (!synth || fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        error = "FluidSynth could not load the sound font " + soundFont;
        if (synth) delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        return out;
    }
    // Presets come from the sound font, so this has to follow its loading.
    for (auto [channel, program] : programs(layer))
        fluid_synth_program_change(synth, channel, program);

    float secondsPerBeat = 60.0f / carol.bpm;
    // Frames per channel: 32 beats at 120 bpm, played twice, last 32 s, or 1411200 frames.
    size_t total = size_t(carol.beats() * float(kPasses) * secondsPerBeat * kMusicRate);
    out.assign(total * 2, 0.0f);
    std::vector<float> left(total), right(total);
    size_t done = 0;
    // Advances the synth to a frame, never past total; events on the same frame render nothing in
    // between.
    auto renderTo = [&](size_t until) {
        until = std::min(until, total);
        if (until > done) {
            fluid_synth_write_float(synth, int(until - done), left.data() + done, 0, 1,
                                    right.data() + done, 0, 1);
            done = until;
        }
    };
    for (const Event& e : arrange(carol, layer)) {
        // Sound up to the event is rendered first, so that the event takes effect at its own time.
        renderTo(size_t(e.beat * secondsPerBeat * kMusicRate));
        if (e.velocity > 0)
            fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
        else
            fluid_synth_noteoff(synth, e.channel, e.key);
    }
    // Fills the rest after the last event; anything still ringing at total is cut.
    renderTo(total);
    for (size_t i = 0; i < total; ++i) {
        // The last few milliseconds fade, so the loop point does not click.
        float edge = std::min(1.0f, float(total - i) / (0.02f * kMusicRate));
        // The fade spans 0.02 s, which is 882 frames.
        out[2 * i] = left[i] * edge;
        out[2 * i + 1] = right[i] * edge;
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return out;
}

}  // namespace forge
