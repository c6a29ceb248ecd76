// A value between minValue and maxValue (whole numbers when asked), set by
// dragging along the control, by clicking on it, or by navigation along its
// direction. The fill rectangle's anchors and the handle follow the value;
// onValueChanged runs on every change, also one made by code.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCallbacks.h"

#include <functional>

namespace frost {

class RectTransform;

class Slider : public Selectable {
  public:
    enum class Direction : int { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f, maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect, handleRect;
    std::vector<UiCall> onValueChanged;
    std::function<void(Slider&)> changed;

    float value() const { return value_; }
    // Clamped (and rounded for whole numbers); callbacks when it changed and `notify`.
    void setValue(float v, bool notify = true);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    bool onMove(Vec2 direction) override;
    bool wantsDrag() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

    void start() override { updateVisuals(); }
    void reflect(Fields& f) override;

  private:
    bool horizontal() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    void setFromPointer(Vec2 pixel);
    void updateVisuals();

    float value_ = 0.0f;
};

}  // namespace frost
