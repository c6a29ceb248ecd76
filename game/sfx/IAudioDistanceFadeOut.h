// A sound source the distance fade-out manager ranks by distance to the camera.
#pragma once

#include "engine/math/Math.h"

#include <string>

namespace VELKT::SFX {

class IAudioDistanceFadeOut {
  public:
    virtual ~IAudioDistanceFadeOut() = default;
    virtual const std::string& DistanceGroup() const = 0;
    virtual frost::Vec3 Position() const = 0;
    virtual void FadeIn(bool fadeIn) = 0;
};

}  // namespace VELKT::SFX
