// The festive lights' animation modes. The values are stored in scene files.
#pragma once

#include <array>
#include <cstdint>

namespace VELKT {

// Names nine light modes: a static one and four kinds in a slow and a fast form, the slow value
// odd and the fast one next to it.
enum class XMASBlinkingType : int32_t {
    Static = 0,
    PulsingSlow = 1,
    PulsingFast = 2,
    BlendingSlow = 3,
    BlendingFast = 4,
    BlinkingSlow = 5,
    BlinkingFast = 6,
    BlinkChangeSlow = 7,
    BlinkChangeFast = 8,
};

// In value order, so index 3 holds BlendingSlow (3); a new mode needs an entry here too.
inline constexpr std::array<XMASBlinkingType, 9> ALL_XMAS_BLINKING_TYPES = {
    XMASBlinkingType::Static,          XMASBlinkingType::PulsingSlow,
    XMASBlinkingType::PulsingFast,     XMASBlinkingType::BlendingSlow,
    XMASBlinkingType::BlendingFast,    XMASBlinkingType::BlinkingSlow,
    XMASBlinkingType::BlinkingFast,    XMASBlinkingType::BlinkChangeSlow,
    XMASBlinkingType::BlinkChangeFast,
};

}  // namespace VELKT
