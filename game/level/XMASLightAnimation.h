// The festive lights' animation: for a mode, a colour pair and a clock, the
// pair the decorations show and the colour of the light inside the tree.
#pragma once

#include "engine/math/Color.h"
#include "game/shared/XMASBlinkingType.h"
#include "game/shared/XMASColors.h"

namespace VELKT {

class XMASLightAnimation {
  public:
    struct Frame {
        XMASColors colors;
        frost::Color treeLight;
    };

    // `clock` in seconds; slow modes run at a quarter or half of it, fast ones
    // at once or twice. Unknown modes count as Static.
    static Frame Evaluate(XMASBlinkingType type, const XMASColors& pair, double clock);
};

}  // namespace VELKT
