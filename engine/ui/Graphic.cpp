/*
 * Hashes colour, tint and raycast flag as the base for subclasses; tint is not reflected.
 */
#include "engine/ui/Graphic.h"

namespace frost {

uint64_t Graphic::stateHash() const {
    uint64_t h = hashValue(1469598103934665603ull, color);
    h = hashValue(h, tint);
    return hashValue(h, raycastTarget);
}

void Graphic::reflect(Fields& f) {
    f("color", color)("raycastTarget", raycastTarget);
}

}  // namespace frost
