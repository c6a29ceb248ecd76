/*
 * Converts between a value in a range and a fraction from 0 to 1, and shows the fraction through
 * the anchors of the fill and the handle. Presses and drags become a fraction in setFromPointer
 * and navigation becomes a step in onMove; both end in setValue, which limits the value, updates
 * the visuals and then runs the callbacks. Reversed directions are flipped when reading input and
 * when drawing, so value_ does not depend on direction.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace frost {

void Slider::setValue(float v, bool notify) {
    // std::clamp needs its lower bound first, and code can set minValue above maxValue since both
    // are public.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = static_cast<float>(roundHalfEven(v));
    bool moved = v != value_;
    value_ = v;
    updateVisuals();
    // The visuals are already updated here, so setting the same value again still shows a changed
    // range or direction. Callbacks come last and therefore read the new value.
    if (!moved || !notify) return;
    UiCallbacks::invoke(onValueChanged, *this, value_);
    if (changed) changed(*this);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

// At t 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed, with the handle at 0.3 or 0.7;
// across the axis both span 0 to 1. Anchors are set only when they differ, because each setter
// lays out the whole subtree again.
void Slider::updateVisuals() {
    float t = normalizedValue();
    int axis = horizontal() ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        Vec2 lo(0), hi(1);
        if (reversed())
            lo[axis] = 1.0f - t;
        else
            hi[axis] = t;
        if (fill->anchorMin() != lo) fill->setAnchorMin(lo);
        if (fill->anchorMax() != hi) fill->setAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 lo(0), hi(1);
        lo[axis] = hi[axis] = reversed() ? 1.0f - t : t;
        if (handle->anchorMin() != lo) handle->setAnchorMin(lo);
        if (handle->anchorMax() != hi) handle->setAnchorMax(hi);
    }
}

void Slider::setFromPointer(Vec2 pixel) {
    UiSystem* ui = scene().findSystem<UiSystem>();
    auto* rt = getComponent<RectTransform>();
    Vec2 local;
    if (!ui || !rt || !ui->screenToLocal(object(), pixel, local)) return;
    RectTransform::Rect r = rt->rect();
    int axis = horizontal() ? 0 : 1;
    if (r.size[axis] <= 0) return;
    // local is measured from the pivot, as r.position is. With width 200 and a centred pivot the
    // left edge is -100, so a press at 50 gives 150 / 200 = 0.75. Values past the ends are clamped
    // in setNormalizedValue.
    float t = (local[axis] - r.position[axis]) / r.size[axis];
    setNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::onPointerDown(const PointerEvent& e) {
    // Counted even when the control is not interactable, so that the matching release finds its
    // press.
    Selectable::onPointerDown(e);
    if (isInteractable()) setFromPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
    if (isInteractable()) setFromPointer(e.position);
}

bool Slider::onMove(Vec2 d) {
    if (!isInteractable()) return false;
    // The comparison is strict, so an exact diagonal is left to navigation.
    bool along = horizontal() ? std::fabs(d.x) > std::fabs(d.y) : std::fabs(d.y) > std::fabs(d.x);
    if (!along) return false;
    float sign = (horizontal() ? d.x : d.y) > 0 ? 1.0f : -1.0f;
    if (reversed()) sign = -sign;
    // Without whole numbers a move is a tenth of the range: 0.5 for limits 0 and 5.
    float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    float before = value_;
    setValue(value_ + sign * step);
    // At an end the move goes on to the neighbour.
    return value_ != before;
}

void Slider::reflect(Fields& f) {
    Selectable::reflect(f);
    f("minValue", minValue)("maxValue", maxValue)("wholeNumbers", wholeNumbers)("value", value_);
    f("direction", direction)("fillRect", fillRect)("handleRect", handleRect)("onValueChanged",
                                                                              onValueChanged);
    if (static_cast<int>(direction) < 0 || static_cast<int>(direction) > 3)
        f.refuse("direction",
                 "expected 0..3 (left to right, right to left, bottom to top, top to bottom)");
    if (!(maxValue >= minValue)) f.refuse("maxValue", "expected maxValue >= minValue");
    // The field is filled directly, without the clamp in setValue, so the range is checked here.
    // The negated form refuses NaN as well.
    if (!(value_ >= minValue && value_ <= maxValue))
        f.refuse("value", "expected minValue <= value <= maxValue");
}

}  // namespace frost
