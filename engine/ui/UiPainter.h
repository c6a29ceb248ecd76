// Turns an element's local rectangles into draw-list triangles: the element's
// affine map to screen pixels, the canvas scale, the inherited alpha and the
// clip rectangle of an enclosing scroll view's viewport.
#pragma once

#include "engine/ui/UiDrawList.h"

namespace frost {

struct UiXform {
    Vec2 origin{0.0f}, axisX{1.0f, 0.0f}, axisY{0.0f, 1.0f};  // pixel = origin + x·axisX + y·axisY

    Vec2 apply(Vec2 p) const { return origin + p.x * axisX + p.y * axisY; }
    bool axisAligned() const { return axisX.y == 0.0f && axisY.x == 0.0f; }
    // Local point of a pixel; false when the map is degenerate.
    bool invert(Vec2 pixel, Vec2& local) const;
};

struct UiClip {
    bool enabled = false;
    Vec2 min{0.0f}, max{0.0f};  // pixels
    bool contains(Vec2 p) const {
        return !enabled || (p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y);
    }
    UiClip intersect(const UiClip& other) const;
};

class UiPainter {
  public:
    // `tint` multiplies every colour: the selectable's tint and the groups' alpha.
    UiPainter(UiDrawList& list, const UiXform& xform, float pixelsPerUnit, Color tint,
              const UiClip& clip)
        : list_(list), xform_(xform), pixelsPerUnit_(pixelsPerUnit), tint_(tint), clip_(clip) {}

    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const UiXform& xform() const { return xform_; }

    // A local rectangle (min, max) with the texture rectangle uv = (u0, v0, u1, v1).
    void quad(Vec2 min, Vec2 max, Vec4 uv, Color color);
    // A local triangle with a uv per corner.
    void triangle(const Vec2 p[3], const Vec2 uv[3], Color color);

  private:
    UiDrawList& list_;
    UiXform xform_;
    float pixelsPerUnit_;
    Color tint_;
    UiClip clip_;
};

}  // namespace frost
