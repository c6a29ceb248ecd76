/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle, and writes the
 * resulting position to the object. Sizes are not stored: rect asks parentRect, which climbs the
 * parents until one has no RectTransform above it and rootSize is used. Setters change their
 * fields first and then call applyLayout, which carries the new positions down the tree.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"

namespace frost {

void RectTransform::setAnchorMin(Vec2 v) {
    anchorMin_ = v;
    applyLayout();
}
void RectTransform::setAnchorMax(Vec2 v) {
    anchorMax_ = v;
    applyLayout();
}
void RectTransform::setPivot(Vec2 v) {
    pivot_ = v;
    applyLayout();
}
void RectTransform::setAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    applyLayout();
}
void RectTransform::setSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    applyLayout();
}
void RectTransform::setRootSize(Vec2 v) {
    rootSize_ = v;
    applyLayout();
}

void RectTransform::setOffsetMin(Vec2 v) {
    // The upper-right corner stays: the size takes the move, the pivot follows its share.
    Vec2 move = v - offsetMin();
    sizeDelta_ -= move;
    anchoredPosition_ += move * (Vec2(1.0f) - pivot_);
    applyLayout();
}

// The lower-left corner stays, so the pivot takes its own fraction of the move: with pivot 0.5, a
// move of 10 adds 10 to the size and shifts the pivot by 5.
void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 move = v - offsetMax();
    sizeDelta_ += move;
    anchoredPosition_ += move * pivot_;
    applyLayout();
}

RectTransform::Rect RectTransform::parentRect() const {
    if (Object* parent = object().parent())
        if (auto* rt = parent->getComponent<RectTransform>()) return rt->rect();
    return {-0.5f * rootSize_, rootSize_};
}

RectTransform::Rect RectTransform::rect() const {
    // Under a parent 200 wide, anchors 0 to 1 with sizeDelta -20 give 180; with equal anchors the
    // size is sizeDelta alone.
    Vec2 size = parentRect().size * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_ * size, size};
}

Vec2 RectTransform::anchorReference() const {
    Rect parent = parentRect();
    Vec2 at = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parent.position + parent.size * at;
}

Vec3 RectTransform::localPosition() const {
    Vec2 p = anchorReference() + anchoredPosition_;
    return {p.x, p.y, object().localPosition().z};
}

// The inverse of localPosition for x and y. z is kept by the object alone, so it is written there
// before applyLayout reads it back.
void RectTransform::setLocalPosition(Vec3 p) {
    anchoredPosition_ = Vec2(p.x, p.y) - anchorReference();
    object().setLocalPosition(p);
    applyLayout();
}

// The recursion runs even when this position is unchanged, because a new size can move the
// children without moving the pivot. A child without a RectTransform ends its branch.
void RectTransform::applyLayout() {
    Vec3 p = localPosition();
    if (p != object().localPosition()) object().setLocalPosition(p);
    for (Object* child : object().children())
        if (auto* rt = child->getComponent<RectTransform>()) rt->applyLayout();
}

void RectTransform::reflect(Fields& f) {
    f("anchorMin", anchorMin_)("anchorMax", anchorMax_)("pivot", pivot_);
    f("anchoredPosition", anchoredPosition_)("sizeDelta", sizeDelta_)("rootSize", rootSize_);
}

}  // namespace frost
