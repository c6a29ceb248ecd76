// Children in cells of one size, row by row from the top-left: as many
// columns as fit (Flexible), a fixed number of columns, or of rows.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace frost {

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint : int { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows for `count` children in the current width.
    void grid(int count, int& columns, int& rows) const;

    void arrange(float pixelsPerUnit) override;
    LayoutSizes measure(float pixelsPerUnit) override;
    void reflect(Fields& f) override;
};

}  // namespace frost
