// A colour pair of the festive lights: what the tree's bulbs and the glowing
// decorations show this frame.
#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Color.h"

namespace VELKT {

struct XMASColors {
    frost::Color colorA = frost::Color::white();
    frost::Color colorB = frost::Color::white();

    XMASColors() = default;
    XMASColors(frost::Color a, frost::Color b) : colorA(a), colorB(b) {}
    // The pair blended towards each other: (lerp(a, b, t), lerp(b, a, t)).
    XMASColors(frost::Color a, frost::Color b, float t);
    XMASColors(const XMASColors& pair, float t) : XMASColors(pair.colorA, pair.colorB, t) {}
    XMASColors(const XMASColors&) = default;
    XMASColors& operator=(const XMASColors&) = default;

    void reflect(frost::Fields& f);
    friend bool operator==(const XMASColors&, const XMASColors&) = default;
};

}  // namespace VELKT
