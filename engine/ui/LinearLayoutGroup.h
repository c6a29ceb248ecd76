// The shared part of HorizontalLayoutGroup and VerticalLayoutGroup: children
// in a row or a column with spacing. With childControl the group sets their
// sizes from their preferred sizes, extra room going to flexible children, or
// to all of them along an axis with childForceExpand.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace frost {

class LinearLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0.0f;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    void arrange(float pixelsPerUnit) override;
    LayoutSizes measure(float pixelsPerUnit) override;
    void reflect(Fields& f) override;

  protected:
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}

  private:
    int axis_;  // 0 a row, 1 a column
};

}  // namespace frost
