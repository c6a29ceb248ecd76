/*
 * Builds every sound of the table as a buffer of samples, by mixing noise, tones and crackles from
 * Synth, then filtering and shaping them in place. Shared helpers such as crunch, thump, puff,
 * whoosh, voice and bell make the layers; the recipes choose their numbers and let v shift pitch,
 * length or count. effects() lists the recipes as function pointers with their variant counts.
 * Noise advances the generator inside the Synth, so adding or reordering noise calls changes the
 * sounds made after them. Gains within a recipe are only relative: sums can pass 1, and nothing
 * here rescales them.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>

namespace forge {
namespace {

// Snow: a packed crunch of tiny grains under a short envelope.
Buffer crunch(Synth& s, float length, float centre, float grains) {
    // crackles wants a rate while grains is a total, hence the division: 70 grains in 0.16 s are
    // asked for as 437.5 per second.
    Buffer b = s.crackles(length, grains / length, 0.004f);
    Buffer bed = s.white(length);
    add(b, bed, 0.25f);
    // Filtering after the mix gives grains and noise bed the same colour.
    bandpass(b, centre, 0.9f);
    // The decay constant is 30% of the length, so a 0.16 s step has faded to about 4% where the
    // buffer ends.
    shape(b, [length](float t) { return ad(t, 0.008f, length * 0.3f); });
    return b;
}

Buffer thump(Synth& s, float hz, float length) {
    // The pitch drops in a straight line to 60% of hz: 110 Hz ends at 66 Hz.
    Buffer b = s.tone(length, [hz, length](float t) { return hz * (1.0f - 0.4f * t / length); });
    shape(b, [length](float t) { return ad(t, 0.002f, length * 0.25f); });
    return b;
}

Buffer stepSnow(Synth& s, int v) {
    // A higher v is longer, brighter and denser: v = 0 gives 0.16 s around 1400 Hz with 70 grains,
    // v = 3 gives 0.22 s around 2150 Hz with 100.
    return crunch(s, 0.16f + 0.02f * v, 1400.0f + 250.0f * v, 70.0f + 10.0f * v);
}

Buffer stepWood(Synth& s, int v) {
    Buffer b = thump(s, 110.0f + 15.0f * v, 0.18f);
    // The knock lasts a third of the thump's 0.18 s, so mixing it in colours the attack without
    // lengthening the step.
    Buffer knock = s.white(0.06f);
    bandpass(knock, 900.0f + 120.0f * v, 3.0f);
    shape(knock, [](float t) { return ad(t, 0.001f, 0.012f); });
    add(b, knock, 0.8f);
    return b;
}

Buffer stepIce(Synth& s, int v) {
    Buffer b = s.white(0.12f);
    bandpass(b, 3800.0f + 400.0f * v, 4.0f);
    shape(b, [](float t) { return ad(t, 0.001f, 0.02f); });
    // The ring outlasts the 0.12 s hit; add grows the buffer to 0.25 s to hold it.
    Buffer ring = s.tone(0.25f, [v](float) { return 2300.0f + 170.0f * v; });
    shape(ring, [](float t) { return 0.3f * ad(t, 0.001f, 0.06f); });
    add(b, ring);
    return b;
}

// Snowball guns puff compressed air: a noise burst with a falling filter and a body thump.
Buffer puff(Synth& s, float length, float from, float to, float body) {
    Buffer b = s.white(length);
    // The factor 3 finishes the sweep after a third of the length, and min holds it there. With v
    // = 0 the pistol falls from 5000 to 600 Hz within 0.06 s of its 0.18 s.
    filter(b, Pass::Low,
           [=](float t) { return from + (to - from) * std::min(1.0f, t / length * 3.0f); });
    shape(b, [length](float t) { return ad(t, 0.002f, length * 0.22f); });
    // At 0.8 of the length the thump ends before the noise does, so the length passed in stays the
    // length of the result.
    add(b, thump(s, body, length * 0.8f), 0.7f);
    return b;
}

Buffer shotPistol(Synth& s, int v) {
    return puff(s, 0.18f, 5000.0f - 300.0f * v, 600.0f, 150.0f + 10.0f * v);
}
Buffer shotShotGun(Synth& s, int v) {
    return puff(s, 0.40f, 3500.0f - 200.0f * v, 300.0f, 90.0f + 6.0f * v);
}
Buffer shotMachineGun(Synth& s, int v) {
    return puff(s, 0.09f, 6000.0f - 400.0f * v, 900.0f, 180.0f + 12.0f * v);
}

Buffer shotSniper(Synth& s, int v) {
    Buffer b = puff(s, 0.12f, 9000.0f, 2000.0f, 200.0f);
    // Only this tail follows v. It starts 0.02 s late and stretches the 0.12 s shot to 0.72 s.
    Buffer tail = s.white(0.7f);
    lowpass(tail, 700.0f + 100.0f * v);
    shape(tail, [](float t) { return 0.5f * ad(t, 0.01f, 0.18f); });
    add(b, tail, 1.0f, 0.02f);
    return b;
}

Buffer whoosh(Synth& s, float length, float from, float to) {
    Buffer b = s.white(length);
    filter(
        b, Pass::Band, [=](float t) { return from + (to - from) * t / length; }, 2.0f);
    // Half a sine wave rises from zero, peaks at mid-length and returns to almost zero, so neither
    // end clicks.
    shape(b, [length](float t) { return std::sin(3.14159f * std::min(1.0f, t / length)); });
    return b;
}

Buffer shotFlare(Synth& s, int v) {
    Buffer b = whoosh(s, 0.6f, 500.0f + 50.0f * v, 3000.0f);
    add(b, thump(s, 80.0f, 0.2f), 0.6f);
    return b;
}

Buffer shotBubble(Synth& s, int v) {
    // Starts empty; each add extends it as far as the new blub needs.
    Buffer b;
    for (int k = 0; k < 4; ++k) {
        float base = 300.0f + 80.0f * k + 30.0f * v;
        // Every blub bends upwards by almost half: a base of 300 Hz reaches about 444 Hz after
        // 0.08 s.
        Buffer blub = s.tone(0.08f, [base](float t) { return base * (1.0f + 6.0f * t); });
        shape(blub, [](float t) { return ad(t, 0.004f, 0.025f); });
        // Blubs start 0.05 s apart but last 0.08 s, so neighbours overlap, and the four take 0.23
        // s together.
        add(b, blub, 0.6f, 0.05f * k);
    }
    return b;
}

Buffer snowballThrow(Synth& s, int v) {
    return whoosh(s, 0.22f + 0.03f * v, 2500.0f, 800.0f);
}
Buffer snowballHit(Synth& s, int v) {
    Buffer b = crunch(s, 0.22f, 1100.0f + 150.0f * v, 90.0f);
    add(b, thump(s, 95.0f + 8.0f * v, 0.15f), 0.7f);
    return b;
}
Buffer snowballBounce(Synth& s, int v) {
    return thump(s, 170.0f + 25.0f * v, 0.09f);
}
Buffer snowballBurst(Synth& s, int v) {
    Buffer b = crunch(s, 0.4f, 900.0f + 120.0f * v, 160.0f);
    add(b, whoosh(s, 0.3f, 3000.0f, 500.0f), 0.4f);
    return b;
}

// A hiss with crackles, seamless.
Buffer flareBurn(Synth& s, int v) {
    Buffer b = s.white(2.3f);
    highpass(b, 2500.0f + 300.0f * v);
    shape(b, [](float t) { return 0.35f + 0.1f * std::sin(t * 9.0f); });
    // Crackles go in after the shaping, so the slow swell of the hiss does not change their level.
    add(b, s.crackles(2.3f, 25.0f, 0.01f), 0.5f);
    // Has to come last, since it blends the finished tail into the start. The 0.3 s fade is taken
    // off the length: 2.3 s become a 2.0 s loop.
    makeLoop(b, 0.3f);
    return b;
}

Buffer flareOut(Synth& s, int v) {
    Buffer b = s.white(0.5f);
    // The cutoff slides from 4200 Hz towards 200 Hz and is near 400 Hz when the half second is
    // over.
    filter(b, Pass::Low, [](float t) { return 4000.0f * std::exp(-t * 6.0f) + 200.0f; });
    shape(b, [v](float t) { return ad(t, 0.01f, 0.12f + 0.02f * v); });
    return b;
}

Buffer bubblePop(Synth& s, int v) {
    float base = 500.0f + 140.0f * v;
    // A steep upward chirp, from 500 to about 1125 Hz in 0.05 s when v = 0.
    Buffer b = s.tone(0.05f, [base](float t) { return base * (1.0f + 25.0f * t); });
    shape(b, [](float t) { return ad(t, 0.001f, 0.012f); });
    Buffer click = s.white(0.01f);
    shape(click, [](float t) { return ad(t, 0.0005f, 0.002f); });
    add(b, click, 0.4f);
    return b;
}

// A voice: pulses through two vowel formants; f0 and the formants follow t.
Buffer voice(Synth& s, float length, float (*f0)(float, float), float pitch, float f1, float f2) {
    // f0 returns a factor around 1, not a frequency; pitch turns it into Hz. It is a plain
    // function pointer, so a curve can depend only on the time and length it is given.
    Buffer src = s.pulses(length, [=](float t) { return pitch * f0(t, length); });
    // Filters work in place, so each formant needs its own copy of the source.
    Buffer a = src, b = src;
    bandpass(a, f1, 5.0f);
    bandpass(b, f2, 6.0f);
    Buffer out = a;
    add(out, b, 0.6f);
    // The release takes the last 35% of the length and reaches zero at the end, which lets
    // syllables be placed next to each other without clicks.
    shape(out, [length](float t) { return adsr(t, 0.03f, 0.1f, 0.8f, length * 0.35f, length); });
    return out;
}

float rise(float t, float l) {
    // Runs from 0.85 to 1.35 times the pitch.
    return 0.85f + 0.5f * t / l;
}
float fall(float t, float l) {
    // Runs from 1.15 down to 0.6 times the pitch.
    return 1.15f - 0.55f * t / l;
}
float flat(float t, float) {
    // Holds the pitch with a 3% vibrato of just under 5 Hz, whatever the length.
    return 1.0f + 0.03f * std::sin(t * 30.0f);
}
float bump(float t, float l) {
    // Starts and ends at the plain pitch and is 25% higher halfway.
    return 1.0f + 0.25f * std::sin(3.14159f * t / l);
}

Buffer snowmanScared(Synth& s, int v) {
    return voice(s, 0.5f, rise, 180.0f + 20.0f * v, 600.0f, 1100.0f);
}
Buffer snowmanPickup(Synth& s, int v) {
    Buffer b;
    // An even v gives two syllables, an odd one three. Each lasts 0.16 s in a 0.2 s slot, which
    // leaves a short gap.
    for (int k = 0; k < 2 + v % 2; ++k)
        add(b, voice(s, 0.16f, bump, 160.0f + 15.0f * v, 700.0f, 1700.0f), 1.0f, 0.2f * k);
    return b;
}
Buffer snowmanHit(Synth& s, int v) {
    return voice(s, 0.22f, fall, 150.0f + 18.0f * v, 550.0f, 950.0f);
}
Buffer snowmanDie(Synth& s, int v) {
    Buffer b = voice(s, 0.9f, fall, 140.0f + 12.0f * v, 450.0f, 800.0f);
    // The burst covers 0.05 to 0.45 s, well inside the 0.9 s voice.
    add(b, snowballBurst(s, v), 0.7f, 0.05f);
    return b;
}
Buffer snowmanGotAway(Synth& s, int v) {
    Buffer b = voice(s, 0.8f, rise, 200.0f + 20.0f * v, 400.0f, 2000.0f);
    Buffer whistle =
        s.tone(0.8f, [v](float t) { return (900.0f + 60.0f * v) * (1.0f + 0.6f * t); });
    shape(whistle, [](float t) { return 0.25f * adsr(t, 0.05f, 0.1f, 0.8f, 0.3f, 0.8f); });
    add(b, whistle);
    return b;
}

Buffer snowmanRoll(Synth& s, int v) {
    Buffer b = s.brown(3.3f);
    lowpass(b, 260.0f + 40.0f * v);
    // Mixed in after the lowpass, which would otherwise swallow most of the crackle.
    add(b, s.crackles(3.3f, 30.0f, 0.006f), 0.08f);
    shape(b, [](float t) { return 0.8f + 0.2f * std::sin(t * 6.2832f * 1.5f); });
    makeLoop(b, 0.3f);
    return b;
}

Buffer snowmanMelt(Synth& s, int v) {
    Buffer b = s.white(2.3f);
    highpass(b, 3500.0f + 200.0f * v);
    shape(b, [](float) { return 0.25f; });
    add(b, s.crackles(2.3f, 40.0f, 0.004f), 0.6f);
    makeLoop(b, 0.3f);
    return b;
}

// A struck bell: FM with an inharmonic ratio and a long decay.
Buffer bell(Synth& s, float hz, float length) {
    // The modulation index starts at 3 and dies away at the same pace as the loudness, so the
    // strike is bright and what rings on is nearly a pure sine.
    Buffer b = s.fm(
        length, [hz](float) { return hz; }, 3.5f,
        [length](float t) { return 3.0f * std::exp(-t / (length * 0.3f)); });
    shape(b, [length](float t) { return ad(t, 0.002f, length * 0.3f); });
    return b;
}

Buffer notes(Synth& s, std::initializer_list<float> hz, float step, float length) {
    Buffer b;
    int k = 0;
    // Each note starts one step after the previous one and rings on over the next. Two notes of
    // 0.5 s at a step of 0.08 s make 0.58 s.
    for (float f : hz) add(b, bell(s, f, length), 0.6f, step * float(k++));
    return b;
}

Buffer presentPickup(Synth& s, int v) {
    return notes(s, {784.0f + 40.0f * v, 1047.0f + 50.0f * v}, 0.08f, 0.5f);
}
Buffer presentDrop(Synth& s, int v) {
    Buffer b = thump(s, 120.0f + 10.0f * v, 0.2f);
    add(b, notes(s, {1319.0f, 988.0f}, 0.07f, 0.35f), 0.5f, 0.02f);
    return b;
}
Buffer pickupBox(Synth& s, int v) {
    // Every note is scaled by the same factor, so a variant moves the whole chord by 6% and keeps
    // its intervals.
    return notes(s,
                 {523.0f * (1 + 0.06f * v), 659.0f * (1 + 0.06f * v), 784.0f * (1 + 0.06f * v),
                  1047.0f * (1 + 0.06f * v)},
                 0.06f, 0.6f);
}
Buffer cookieCrunch(Synth& s, int v) {
    Buffer b;
    // Bites of 0.09 s every 0.11 s leave 20 ms of silence between them.
    for (int k = 0; k < 3; ++k)
        add(b, crunch(s, 0.09f, 2200.0f + 200.0f * v, 40.0f), 1.0f, 0.11f * k);
    return b;
}
Buffer cookieChime(Synth& s, int v) {
    return notes(s, {1175.0f + 60.0f * v, 1568.0f + 60.0f * v}, 0.05f, 0.7f);
}

// Wind: filtered noise whose band and level drift; the intense one whistles.
Buffer wind(Synth& s, float length, float centre, float depth, float whistle) {
    // One extra second is made because makeLoop takes it away again at the end; the loop then
    // lasts length seconds.
    Buffer b = s.white(length + 1.0f);
    float l = length + 1.0f;
    // The centre drifts by depth to both sides: 350 Hz with a depth of 0.4 moves between 210 and
    // 490 Hz, three times over the buffer.
    filter(
        b, Pass::Band,
        [=](float t) { return centre * (1.0f + depth * std::sin(6.2832f * t / l * 3.0f)); }, 1.2f);
    shape(b, [=](float t) { return 0.6f + 0.4f * std::sin(6.2832f * t / l * 2.0f + 1.0f); });
    // A whistle of 0 skips the second noise altogether. Otherwise a narrow band wanders between
    // 900 and 1900 Hz, added after the shaping so that it does not follow the level drift.
    if (whistle > 0.0f) {
        Buffer w = s.white(l);
        filter(
            w, Pass::Band,
            [=](float t) { return 1400.0f + 500.0f * std::sin(6.2832f * t / l * 4.0f); }, 12.0f);
        add(b, w, whistle);
    }
    makeLoop(b, 1.0f);
    return b;
}
Buffer windCalm(Synth& s, int v) {
    return wind(s, 8.0f, 350.0f + 30.0f * v, 0.4f, 0.0f);
}
Buffer windIntense(Synth& s, int v) {
    return wind(s, 8.0f, 700.0f + 40.0f * v, 0.7f, 0.5f);
}

Buffer fireCrackle(Synth& s, int v) {
    Buffer b = s.brown(4.3f);
    lowpass(b, 400.0f);
    // The pops are kept apart from the rumble because they need their own band; the 400 Hz lowpass
    // would dull them.
    Buffer pops = s.crackles(4.3f, 14.0f + 3.0f * v, 0.008f);
    bandpass(pops, 2500.0f, 1.0f);
    add(b, pops, 1.6f);
    makeLoop(b, 0.3f);
    return b;
}

Buffer blip(Synth& s, float from, float to, float length) {
    Buffer b = s.tone(length, [=](float t) { return from + (to - from) * t / length; });
    shape(b, [length](float t) { return adsr(t, 0.003f, 0.02f, 0.7f, length * 0.5f, length); });
    return b;
}
Buffer uiForward(Synth& s, int v) {
    return blip(s, 880.0f + 20.0f * v, 1320.0f, 0.09f);
}
Buffer uiBackward(Synth& s, int v) {
    return blip(s, 1100.0f + 20.0f * v, 660.0f, 0.09f);
}
Buffer uiUpgrade(Synth& s, int v) {
    return notes(s, {784.0f + 20.0f * v, 988.0f, 1175.0f, 1568.0f}, 0.07f, 0.5f);
}

Buffer weaponSwap(Synth& s, int v) {
    Buffer b;
    // Two clicks 70 ms apart, the second 700 Hz higher than the first.
    for (int k = 0; k < 2; ++k) {
        Buffer c = s.white(0.03f);
        bandpass(c, 2000.0f + 700.0f * k + 100.0f * v, 3.0f);
        shape(c, [](float t) { return ad(t, 0.001f, 0.006f); });
        add(b, c, 1.0f, 0.07f * k);
    }
    return b;
}
Buffer weaponEmpty(Synth& s, int v) {
    Buffer c = s.white(0.05f);
    bandpass(c, 1300.0f + 100.0f * v, 5.0f);
    shape(c, [](float t) { return ad(t, 0.001f, 0.008f); });
    return c;
}
Buffer lanternOn(Synth& s, int v) {
    Buffer b = whoosh(s, 0.45f, 300.0f, 1800.0f + 100.0f * v);
    add(b, s.crackles(0.45f, 20.0f, 0.006f), 0.3f);
    return b;
}
Buffer lanternOff(Synth& s, int v) {
    return whoosh(s, 0.3f, 1500.0f + 100.0f * v, 300.0f);
}

// Santa: "ho" syllables, a breathy h then a round o.
// Animal calls: a dog's short barks, a wolf's rising and falling howl, a
// bear's low growling roar.
float barkCurve(float t, float l) {
    return 1.1f - 0.35f * t / l;
}
float howlCurve(float t, float l) {
    // The arch is stretched to end at 80% of the howl. With a pitch of 380 Hz it climbs from about
    // 266 to 437 Hz at 40%, falls back by 80% and stays low, with a light vibrato throughout.
    float u = t / l;
    return 0.7f + 0.45f * std::sin(3.14159f * std::min(1.0f, u * 1.25f)) +
           0.015f * std::sin(t * 33.0f);
}
float roarCurve(float t, float l) {
    // A slow swell of 25% with a flutter of about 7.5 Hz on top makes the roar unsteady.
    return 1.0f + 0.25f * std::sin(3.14159f * t / l) + 0.06f * std::sin(t * 47.0f);
}

Buffer dogBark(Synth& s, int v) {
    Buffer b;
    // One bark for an even v, two for an odd one, each with a noise rasp starting at the same
    // moment.
    for (int k = 0; k < 1 + v % 2; ++k) {
        float at = 0.22f * float(k);
        add(b, voice(s, 0.13f, barkCurve, 420.0f + 35.0f * float(v), 900.0f, 2100.0f), 1.0f, at);
        Buffer rasp = s.white(0.09f);
        bandpass(rasp, 1600.0f, 1.2f);
        shape(rasp, [](float t) { return 0.5f * ad(t, 0.004f, 0.06f); });
        add(b, rasp, 1.0f, at);
    }
    return b;
}

Buffer wolfHowl(Synth& s, int v) {
    float length = 1.7f + 0.25f * float(v);
    Buffer b = voice(s, length, howlCurve, 380.0f + 30.0f * float(v), 550.0f, 950.0f);
    // The breath has the same length as the voice, so both end together.
    Buffer breath = s.white(length);
    bandpass(breath, 700.0f, 0.8f);
    shape(breath, [length](float t) { return 0.12f * adsr(t, 0.2f, 0.2f, 0.8f, 0.5f, length); });
    add(b, breath);
    return b;
}

Buffer bearRoar(Synth& s, int v) {
    float length = 1.3f + 0.2f * float(v);
    Buffer b = voice(s, length, roarCurve, 78.0f + 8.0f * float(v), 420.0f, 880.0f);
    Buffer growl = s.brown(length);
    lowpass(growl, 700.0f);
    shape(growl, [length](float t) { return 0.9f * adsr(t, 0.08f, 0.2f, 0.7f, 0.4f, length); });
    add(b, growl);
    return b;
}

Buffer santaHo(Synth& s, int v) {
    Buffer b;
    // The count repeats every three variants while the pitch keeps rising: v = 0, 3 and 6 are
    // single syllables at 95, 113 and 131 Hz.
    int syllables = 1 + v % 3;
    float pitch = 95.0f + 6.0f * float(v);
    for (int k = 0; k < syllables; ++k) {
        float at = 0.3f * float(k);
        Buffer h = s.white(0.06f);
        bandpass(h, 1200.0f, 1.0f);
        shape(h, [](float t) { return 0.4f * ad(t, 0.01f, 0.03f); });
        add(b, h, 1.0f, at);
        // The vowel enters 0.04 s in, overlapping the end of the h, and stops before the next
        // syllable at 0.3 s. Each syllable is 4% of the base pitch lower, and only the last one
        // falls.
        add(b,
            voice(s, 0.24f, k + 1 == syllables ? fall : flat, pitch * (1.0f - 0.04f * float(k)),
                  450.0f, 800.0f),
            1.0f, at + 0.04f);
    }
    return b;
}

// Lake ice settling far away: a low, resonant groan that wanders in pitch.
Buffer iceCreak(Synth& s, int v) {
    float length = 1.2f + 0.3f * float(v);
    // Here the crackles just excite the narrow filter below, whose ringing is what gives the groan
    // its pitch.
    Buffer b = s.crackles(length, 120.0f, 0.01f);
    // With v = 0 the centre climbs from 300 to 540 Hz at about 0.4 s, then sinks to 60 Hz near the
    // end of the 1.2 s.
    filter(
        b, Pass::Band,
        [=](float t) { return (300.0f + 60.0f * float(v)) * (1.0f + 0.8f * std::sin(t * 4.0f)); },
        14.0f);
    shape(b, [length](float t) { return adsr(t, 0.2f, 0.2f, 0.8f, 0.5f, length); });
    return b;
}

}  // namespace

const std::vector<Effect>& effects() {
    // Built on the first call and kept until exit, so the returned reference stays valid. The
    // recipes have internal linkage and can be reached from other files only through their row
    // here; the number is how many variants the row offers.
    static const std::vector<Effect> all = {
        {"StepSnow", 4, stepSnow},
        {"StepWood", 3, stepWood},
        {"StepIce", 3, stepIce},
        {"ShotPistol", 3, shotPistol},
        {"ShotShotGun", 3, shotShotGun},
        {"ShotMachineGun", 3, shotMachineGun},
        {"ShotSniper", 2, shotSniper},
        {"ShotFlare", 2, shotFlare},
        {"ShotBubble", 2, shotBubble},
        {"SnowballThrow", 3, snowballThrow},
        {"SnowballHit", 4, snowballHit},
        {"SnowballBounce", 3, snowballBounce},
        {"SnowballBurst", 3, snowballBurst},
        {"FlareBurn", 1, flareBurn},
        {"FlareOut", 2, flareOut},
        {"BubblePop", 4, bubblePop},
        {"SnowmanScared", 3, snowmanScared},
        {"SnowmanPickup", 3, snowmanPickup},
        {"SnowmanHit", 4, snowmanHit},
        {"SnowmanDie", 3, snowmanDie},
        {"SnowmanGotAway", 2, snowmanGotAway},
        {"SnowmanRoll", 1, snowmanRoll},
        {"SnowmanMelt", 1, snowmanMelt},
        {"PresentPickup", 2, presentPickup},
        {"PresentDrop", 2, presentDrop},
        {"PickupBox", 2, pickupBox},
        {"CookieCrunch", 3, cookieCrunch},
        {"CookieChime", 2, cookieChime},
        {"WindCalm", 1, windCalm},
        {"WindIntense", 1, windIntense},
        {"FireCrackle", 1, fireCrackle},
        {"UIForward", 1, uiForward},
        {"UIBackward", 1, uiBackward},
        {"UIUpgrade", 1, uiUpgrade},
        {"WeaponSwap", 2, weaponSwap},
        {"WeaponEmpty", 1, weaponEmpty},
        {"LanternOn", 1, lanternOn},
        {"LanternOff", 1, lanternOff},
        {"SantaHo", 8, santaHo},
        {"IceCreak", 3, iceCreak},
        {"DogBark", 3, dogBark},
        {"WolfHowl", 2, wolfHowl},
        {"BearRoar", 2, bearRoar},
    };
    return all;
}

}  // namespace forge
