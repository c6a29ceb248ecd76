/*
 * Rotates plane vectors, moves and resizes UI rectangles relative to their pivot, and destroys an
 * object's children.
 */
#include "game/santa/VectorHelpers.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

using frost::Vec2;
using frost::Vec3;

namespace VELKT {

Vec2 VectorHelpers::Rotate(Vec2 v, float degrees) {
    float theta = degrees * frost::kPi / 180.0f;
    float c = std::cos(theta), s = std::sin(theta);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void VectorHelpers::SetLeftTopPosition(frost::RectTransform& trans, Vec2 newPos) {
    Vec2 size = trans.rect().size;
    Vec2 pivot = trans.pivot();
    Vec3 p = trans.localPosition();
    // With pivot (0.5, 0.5), size 100 by 40 and newPos (10, 200), the pivot lands at (60, 180),
    // half a width right of the corner and half a height below it.
    trans.setLocalPosition(
        {newPos.x + pivot.x * size.x, newPos.y - (1.0f - pivot.y) * size.y, p.z});
}

void VectorHelpers::SetSize(frost::RectTransform& trans, Vec2 newSize) {
    Vec2 change = newSize - trans.rect().size;
    Vec2 pivot = trans.pivot();
    // Growing the width from 100 to 140 with pivot x 0.25 moves the left edge by -10 and the right
    // edge by +30, so the pivot stays in place.
    trans.setOffsetMin(trans.offsetMin() - change * pivot);
    trans.setOffsetMax(trans.offsetMax() + change * (Vec2(1.0f) - pivot));
}

void VectorHelpers::SetWidth(frost::RectTransform& trans, float newSize) {
    SetSize(trans, {newSize, trans.rect().size.y});
}

void VectorHelpers::SetHeight(frost::RectTransform& trans, float newSize) {
    SetSize(trans, {trans.rect().size.x, newSize});
}

void VectorHelpers::DestroyAllChildren(frost::Object& parent) {
    // Copy first: the list is the parent's own and destruction may touch it.
    std::vector<frost::Object*> children = parent.children();
    for (frost::Object* child : children) parent.scene().destroy(*child);
}

}  // namespace VELKT
