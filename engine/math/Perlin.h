// Smooth 2D gradient noise in [0, 1] (about 0.5 on average), for wander and flicker.
#pragma once

namespace frost {

float perlinNoise(float x, float y);
// The same along one axis, about three times cheaper (particle wander).
float perlinNoise(float x);
// Three independent one-axis channels at x, sharing the lattice work.
void perlinNoise3(float x, float out[3]);

}  // namespace frost
