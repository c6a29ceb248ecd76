// The base of the layout groups: they size and place their active children
// (those with a RectTransform and without ignoreLayout) inside their own
// rectangle less the padding. Children are anchored to the group's top-left.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/TextLayout.h"

#include <vector>

namespace frost {

class Object;
class RectTransform;

struct LayoutSizes {
    Vec2 min{0.0f}, preferred{0.0f}, flexible{0.0f};
};

class LayoutGroup : public Component {
  public:
    Vec4 padding{0.0f};  // left, right, top, bottom
    TextAlign childAlignment = TextAlign::UpperLeft;

    // Places the children; their sizes come from layoutSizes().
    virtual void arrange(float pixelsPerUnit) = 0;
    // What the group needs for its children, padding included.
    virtual LayoutSizes measure(float pixelsPerUnit) = 0;

    // The children a group lays out, in order.
    std::vector<RectTransform*> layoutChildren() const;
    // A child's sizes: its LayoutElement, else its group or graphic, else its current size.
    static LayoutSizes layoutSizes(Object& object, float pixelsPerUnit);
    // Puts `child` with its top-left corner at `topLeft` (from the group's
    // top-left, y down) and the given size.
    void place(RectTransform& child, Vec2 topLeft, Vec2 size) const;

    void reflect(Fields& f) override;
};

}  // namespace frost
