// Plane-vector conversions, 2D rotation, colour alpha, and placing and sizing
// UI rectangles in their parent's local space (y up). Stateless.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace frost {
class Object;
class RectTransform;
}  // namespace frost

namespace VELKT {

class VectorHelpers {
  public:
    VectorHelpers() = delete;

    // v turned counter-clockwise by `degrees`.
    static frost::Vec2 Rotate(frost::Vec2 v, float degrees);
    static frost::Vec3 X0Y(frost::Vec2 a) { return {a.x, 0.0f, a.y}; }
    static frost::Vec2 XZ(frost::Vec3 a) { return {a.x, a.z}; }
    static frost::Vec3 X0Z(frost::Vec3 a) { return {a.x, 0.0f, a.z}; }
    static frost::Color SetAlpha(frost::Color color, float a) {
        return {color.r, color.g, color.b, a};
    }

    // Puts the rectangle's top-left corner at newPos; z stays.
    static void SetLeftTopPosition(frost::RectTransform& trans, frost::Vec2 newPos);
    // Resizes about the pivot: the corners move by the size change times the
    // pivot's share on their side.
    static void SetSize(frost::RectTransform& trans, frost::Vec2 newSize);
    static void SetWidth(frost::RectTransform& trans, float newSize);
    static void SetHeight(frost::RectTransform& trans, float newSize);
    // Removes every child of parent at the end of the frame.
    static void DestroyAllChildren(frost::Object& parent);
};

}  // namespace VELKT
