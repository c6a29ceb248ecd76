// Arranges a carol for General MIDI instruments and renders it through
// FluidSynth: a base layer (melody, strings, bass) and an intense layer
// (drums, brass, timpani, tremolo strings) of exactly the same length, so
// the game can play them together and fade the second in and out.
#pragma once

#include "Carols.h"

#include <string>
#include <vector>

namespace forge {

constexpr int kMusicRate = 44100;

enum class Layer { Base, Intense };

// Interleaved stereo; empty with the reason in `error` when FluidSynth fails.
std::vector<float> renderCarol(const Carol& carol, Layer layer, const std::string& soundFont,
                               std::string& error);

}  // namespace forge
