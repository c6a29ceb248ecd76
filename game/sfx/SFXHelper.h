// Plays a copy of an engine audio source at a point, on an object of its
// own that goes when the clip ends: for sounds that outlive their emitter.
#pragma once

#include "engine/math/Math.h"

namespace frost {
class AudioSource;
}

namespace VELKT::SFX {

class SFXHelper {
  public:
    static frost::AudioSource* PlayOneShot(const frost::AudioSource& basedOn, frost::Vec3 position);
};

}  // namespace VELKT::SFX
