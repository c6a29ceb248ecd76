// The four timed pickup effects; they key the effect panels.
#pragma once

#include <cstdint>

namespace VELKT {

enum class PickupEffectType : int32_t { Bubbles = 0, Sprint = 1, SlowSnowmans = 2, SlowMotion = 3 };

}  // namespace VELKT
