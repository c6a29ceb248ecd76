/*
 * Crossfades a colour pair: t 0 keeps it, 0.5 makes both equal, 1 swaps them.
 */
#include "game/shared/XMASColors.h"

namespace VELKT {

XMASColors::XMASColors(frost::Color a, frost::Color b, float t)
    : colorA(frost::lerp(a, b, t)), colorB(frost::lerp(b, a, t)) {}

void XMASColors::reflect(frost::Fields& f) {
    f("colorA", colorA)("colorB", colorB);
}

}  // namespace VELKT
