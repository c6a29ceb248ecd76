// The surface under Santa; selects his footstep sound.
#pragma once

#include <cstdint>

namespace VELKT {

enum class GroundType : int32_t { Default = 0, Wood = 1, Ice = 2 };

}  // namespace VELKT
