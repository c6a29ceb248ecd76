// What the frame rate aims for. Stored in the settings file as its integer.
#pragma once

#include <cstdint>

namespace VELKT {

enum class TargetFramerateOptions : int32_t {
    Maximum = 0,  // 300 frames/s, no dynamic resolution
    Display = 1,  // the display's refresh rate
    Half = 2,     // half of it, vertical sync every second refresh
};

}  // namespace VELKT
