/*
 * Shared groundwork for the layout groups: choosing which children take part, asking an object for
 * its sizes and putting a child in its place. layoutSizes() calls measure() on a nested group, so
 * sizes can be gathered up through nested groups before placing. Offsets handed to place() run
 * down from the parent's top-left corner.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace frost {

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (Object* child : object().children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->getComponent<RectTransform>();
        if (!rt) continue;
        // A disabled LayoutElement has no say, so its child stays in the layout.
        if (auto* e = child->getComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout)
            continue;
        out.push_back(rt);
    }
    return out;
}

LayoutSizes LayoutGroup::layoutSizes(Object& object, float pixelsPerUnit) {
    LayoutSizes s;
    auto* rt = object.getComponent<RectTransform>();
    Vec2 current = rt ? rt->rect().size : Vec2(0);
    if (auto* group = object.getComponent<LayoutGroup>(); group && group->enabled()) {
        s = group->measure(pixelsPerUnit);
    } else if (auto* g = object.getComponent<Graphic>();
               g && g->enabled() && g->preferredSize(current.x, pixelsPerUnit) != Vec2(0)) {
        s.preferred = g->preferredSize(current.x, pixelsPerUnit);
    } else {
        s.preferred = current;
    }
    // A fitted child asks for what it fits to; its current size may be stale.
    if (auto* e = object.getComponent<LayoutElement>(); e && e->enabled()) {
        if (e->minWidth >= 0) s.min.x = e->minWidth;
        if (e->minHeight >= 0) s.min.y = e->minHeight;
        if (e->preferredWidth >= 0) s.preferred.x = e->preferredWidth;
        if (e->preferredHeight >= 0) s.preferred.y = e->preferredHeight;
        if (e->flexibleWidth >= 0) s.flexible.x = e->flexibleWidth;
        if (e->flexibleHeight >= 0) s.flexible.y = e->flexibleHeight;
    }
    // Done after the overrides, so a minimum of 120 lifts a preferred 80 to 120.
    s.preferred = glm::max(s.preferred, s.min);
    return s;
}

void LayoutGroup::place(RectTransform& child, Vec2 topLeft, Vec2 size) const {
    // With both anchors on one point, sizeDelta is the size itself. The comparisons keep an
    // unchanged layout from calling the setters.
    if (child.anchorMin() != Vec2(0, 1)) child.setAnchorMin(Vec2(0, 1));
    if (child.anchorMax() != Vec2(0, 1)) child.setAnchorMax(Vec2(0, 1));
    if (child.sizeDelta() != size) child.setSizeDelta(size);
    Vec2 pivot = child.pivot();
    // Moves from the top-left corner to the pivot and flips y: corner (10, 20), size (100, 40) and
    // a central pivot give (60, -40).
    Vec2 p{topLeft.x + pivot.x * size.x, -(topLeft.y + (1.0f - pivot.y) * size.y)};
    if (child.anchoredPosition() != p) child.setAnchoredPosition(p);
}

void LayoutGroup::reflect(Fields& f) {
    f("padding", padding)("childAlignment", childAlignment);
    if (static_cast<int>(childAlignment) < 0 || static_cast<int>(childAlignment) > 8)
        f.refuse("childAlignment", "expected 0..8 (upper left … lower right)");
}

}  // namespace frost
