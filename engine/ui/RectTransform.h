// A UI element's rectangle inside its parent's, laid out as common engines do.
// Space: the parent's local space, y up, origin at the parent's pivot.
//
// The anchors (fractions of the parent's rect) span the area the element
// stretches with; size = parent size × (anchorMax − anchorMin) + sizeDelta.
// anchoredPosition places the pivot relative to the anchor reference point,
// the point of the anchor area at the pivot's fractions. The offsets are the
// lower-left and upper-right corners relative to their anchors, and setting
// them moves anchoredPosition and sizeDelta together.
//
// An element whose parent object has no RectTransform is a root: it lays out
// in a virtual parent of rootSize centred on its object's parent (a canvas
// sets rootSize to the screen size over its scale factor).
//
// The object's local position (x, y) is written from the layout whenever a
// value changes and when the component wakes; move UI objects through here.
// Scale comes from the object's local scale.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace frost {

class RectTransform : public Component {
  public:
    struct Rect {
        Vec2 position{0.0f};  // lower-left corner relative to the pivot
        Vec2 size{0.0f};
        Vec2 min() const { return position; }
        Vec2 max() const { return position + size; }
    };

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 rootSize() const { return rootSize_; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setPivot(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    void setSizeDelta(Vec2 v);
    void setRootSize(Vec2 v);

    Vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    Vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vec2(1.0f) - pivot_); }
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);

    Rect rect() const;
    Rect parentRect() const;
    // Pivot position in the parent's space, with the object's local z.
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);

    // Writes the object's local position from the layout, here and below.
    void applyLayout();

    void reflect(Fields& f) override;
    void awake() override { applyLayout(); }

  private:
    Vec2 anchorReference() const;

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 anchoredPosition_{0.0f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 rootSize_{0.0f};
};

}  // namespace frost
