// The random source of cosmetic sound: variants, pitches, intervals, tracks.
// Its own generator, so that playing sounds never moves the game's draws and
// a seeded game ends the same with or without audio.
#pragma once

#include <cstdint>

namespace VELKT::SFX {

class SfxRandom {
  public:
    static void Seed(uint64_t seed);
    static float Value();                  // [0, 1]
    static float Range(float a, float b);  // [a, b]
    static int Index(int count);           // 0 .. count - 1; 0 when count <= 0
};

}  // namespace VELKT::SFX
