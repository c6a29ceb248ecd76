/*
 * Scrolls by changing the content's anchoredPosition. Dragging, the wheel, inertia, scrollIntoView
 * and setNormalizedPosition all go through move, which limits the result to scrollRange and
 * returns the part that took effect. Dragging derives velocity_ from that part, and update plays
 * it on after release until it fades or the content meets an edge.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace frost {
namespace {

// The content's rectangle in the viewport's space (the content is its child).
void boundsIn(const RectTransform& content, Vec2& lo, Vec2& hi) {
    // localPosition is the pivot in the parent's space and the rectangle is relative to the pivot,
    // so their sum is in the viewport's space only if the content is a direct child of it.
    Vec3 p = content.localPosition();
    RectTransform::Rect r = content.rect();
    lo = Vec2(p) + r.min();
    hi = Vec2(p) + r.max();
}

}  // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

Vec2 ScrollRect::scrollRange() const {
    RectTransform *v = view(), *c = content.get();
    if (!v || !c) return Vec2(0);
    // Content smaller than the viewport gets a range of 0, which pins it to its rest position.
    return glm::max(c->rect().size - v->rect().size, Vec2(0));
}

Vec2 ScrollRect::offset() const {
    RectTransform *v = view(), *c = content.get();
    if (!v || !c) return Vec2(0);
    Vec2 lo, hi;
    boundsIn(*c, lo, hi);
    RectTransform::Rect vr = v->rect();
    // Rest: content's top-left on the viewport's top-left.
    return {lo.x - vr.min().x, hi.y - vr.max().y};
}

Vec2 ScrollRect::move(Vec2 delta) {
    RectTransform* c = content.get();
    if (!c || !view()) return Vec2(0);
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Vec2 range = scrollRange(), now = offset();
    // x goes from 0 to -range.x (content moves left), y from 0 to +range.y (content moves up).
    Vec2 wanted = now + delta;
    // The target is clamped, not the delta: with range.y 300 and offset 280, a delta of 50 stops
    // at 300 and returns 20. Content left out of range by a resize is also drawn back here, even
    // when delta is zero.
    Vec2 kept{std::clamp(wanted.x, -range.x, 0.0f), std::clamp(wanted.y, 0.0f, range.y)};
    Vec2 moved = kept - now;
    if (moved != Vec2(0)) c->setAnchoredPosition(c->anchoredPosition() + moved);
    return moved;
}

Vec2 ScrollRect::normalizedPosition() const {
    Vec2 range = scrollRange(), now = offset();
    // y is flipped because offset 0 is the top, which reads as 1. The fallbacks avoid dividing by
    // a zero range and report content that fits as left and top.
    return {range.x > 0 ? -now.x / range.x : 0.0f, range.y > 0 ? 1.0f - now.y / range.y : 1.0f};
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    Vec2 range = scrollRange(), now = offset();
    Vec2 target{-std::clamp(p.x, 0.0f, 1.0f) * range.x,
                (1.0f - std::clamp(p.y, 0.0f, 1.0f)) * range.y};
    // move drops the delta of a locked axis, but a position set by code applies to both, so the
    // flags are opened for the call and then restored.
    bool h = horizontal, v = vertical;
    horizontal = vertical = true;
    move(target - now);
    horizontal = h;
    vertical = v;
}

void ScrollRect::scrollIntoView(const Object& element) {
    UiSystem* ui = scene().findSystem<UiSystem>();
    RectTransform* v = view();
    if (!ui || !v) return;
    ui->refresh();
    Vec2 lo, hi, viewLo, viewHi;
    if (!ui->screenRect(element, lo, hi) || !ui->screenRect(v->object(), viewLo, viewHi)) return;
    Vec2 shift(0);  // pixels the content moves
    // An element in full view leaves its axis at 0. With a view from 0 to 100, one at 120 to 150
    // gives -50, the least that brings its far edge in.
    for (int a = 0; a < 2; ++a) {
        // Larger than the view: its top (or left) edge shows.
        if (hi[a] - lo[a] > viewHi[a] - viewLo[a])
            shift[a] = a == 1 ? viewHi[a] - hi[a] : viewLo[a] - lo[a];
        else if (hi[a] > viewHi[a])
            shift[a] = viewHi[a] - hi[a];
        else if (lo[a] < viewLo[a])
            shift[a] = viewLo[a] - lo[a];
    }
    // Leftover inertia would carry the element out of view again.
    velocity_ = Vec2(0);
    move(shift / ui->pixelsPerUnit(object()));
}

void ScrollRect::onBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = Vec2(0);
    lastDragTime_ = Time::unscaledTime();
}

void ScrollRect::onDrag(const PointerEvent& e) {
    UiSystem* ui = scene().findSystem<UiSystem>();
    float ppu = ui ? ui->pixelsPerUnit(object()) : 1.0f;
    Vec2 moved = move(e.delta / ppu);
    double now = Time::unscaledTime();
    float dt = static_cast<float>(now - lastDragTime_);
    lastDragTime_ = now;
    // Speed comes from what moved, so pulling against an edge builds none up. Events at the same
    // time give dt 0 and leave the velocity alone. Starting from 0, a move of 10 units in 0.02 s
    // is 500 per second, of which the 0.6 blend takes 300.
    if (dt > 0) velocity_ = lerp(velocity_, moved / dt, 0.6f);
}

void ScrollRect::onEndDrag(const PointerEvent&) {
    dragging_ = false;
    // A finger held still before lifting throws nothing.
    if (!inertia || Time::unscaledTime() - lastDragTime_ > 0.1) velocity_ = Vec2(0);
}

void ScrollRect::onScroll(const PointerEvent& e) {
    velocity_ = Vec2(0);
    // Away from the player shows what is above: the content goes down.
    Vec2 notches = e.scroll;
    // With horizontal scrolling alone, move would discard a plain wheel's y, so it is added to x.
    if (!vertical && horizontal) notches = Vec2(notches.y + notches.x, 0);
    move(-notches * scrollSensitivity);
}

void ScrollRect::update() {
    if (dragging_ || velocity_ == Vec2(0)) return;
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    Vec2 step = velocity_ * dt;
    Vec2 moved = move(step);
    // An axis that covered less than half its step was stopped by the clamp or is locked, so its
    // speed is dropped while the other axis keeps going.
    for (int a = 0; a < 2; ++a)
        if (std::fabs(moved[a]) < 0.5f * std::fabs(step[a])) velocity_[a] = 0;
    // The power of dt makes the decay independent of frame rate: at 0.135, two steps of 0.5 s keep
    // about 0.367 each, which multiplies to 0.135.
    velocity_ *= std::pow(decelerationRate, dt);
    // Stopped at an edge, or slow enough to call it still.
    for (int a = 0; a < 2; ++a)
        if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0;
}

void ScrollRect::reflect(Fields& f) {
    f("content", content)("viewport", viewport)("horizontal", horizontal)("vertical", vertical);
    f("inertia", inertia)("decelerationRate", decelerationRate)("scrollSensitivity",
                                                                scrollSensitivity);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(decelerationRate >= 0 && decelerationRate <= 1))
        f.refuse("decelerationRate", "expected 0..1");
}

}  // namespace frost
