// Scrolls its content inside a viewport: drag (mouse or finger) with inertia
// after release, the mouse wheel, and a normalised position for code. The
// content is a child of the viewport (put a RectMask on the viewport to clip)
// and never leaves it uncovered: it stops at its edges.
#pragma once

#include "engine/ui/UiBehaviour.h"

namespace frost {

class RectTransform;

class ScrollRect : public UiBehaviour {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: its own rectangle
    bool horizontal = false, vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after a second
    float scrollSensitivity = 60.0f;  // canvas units per wheel notch

    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    // 0..1 per axis: x 0 at the left, y 1 at the top.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    // Scrolls the least that shows all of `element` (inside the content) in the
    // viewport, as far as the content reaches; keyboard and pad focus call it.
    void scrollIntoView(const Object& element);
    // How far the content can move from its top-left rest, in canvas units.
    Vec2 scrollRange() const;

    bool wantsDrag() const override { return true; }
    bool wantsScroll() const override { return true; }
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void onScroll(const PointerEvent& e) override;

    void update() override;
    void reflect(Fields& f) override;

  private:
    RectTransform* view() const;
    // Moves the content by `delta` canvas units, kept in range; returns the part that moved.
    Vec2 move(Vec2 delta);
    // Content offset from its rest position (x right, y up).
    Vec2 offset() const;

    Vec2 velocity_{0.0f};
    bool dragging_ = false;
    double lastDragTime_ = 0;
};

}  // namespace frost
