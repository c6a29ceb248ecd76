/*
 * Splits the children into columns and rows with grid(), which both measure() and arrange() use,
 * so the reported size and the placement agree for the same width and children. Positions are
 * worked out from the top-left with y downwards, and place() converts them to anchored
 * coordinates. Padding is left, right, top, bottom in x, y, z, w.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/Object.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace frost {

void GridLayoutGroup::grid(int count, int& columns, int& rows) const {
    columns = rows = 0;
    if (count <= 0) return;
    int n = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::min(n, count);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::min(n, count);
        // Rounds up so that no child is left over: 7 children in 3 rows need 3 columns.
        columns = (count + rows - 1) / rows;
        return;
    } else {
        const auto* self = getComponent<RectTransform>();
        float width = self ? self->rect().size.x - padding.x - padding.y : cellSize.x;
        // n cells have n - 1 gaps, so one gap is added to the width before dividing. With cells of
        // 100 and gaps of 10, a width of 320 gives 330.001 / 110, so 3 columns; the 0.001 keeps
        // rounding from losing the last one on an exact fit.
        columns = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) /
                                                          (cellSize.x + spacing.x))));
        columns = std::min(columns, count);
    }
    rows = (count + columns - 1) / columns;
}

LayoutSizes GridLayoutGroup::measure(float) {
    int columns, rows;
    grid(static_cast<int>(layoutChildren().size()), columns, rows);
    LayoutSizes s;
    auto extent = [](int n, float cell, float gap) {
        return n > 0 ? n * cell + (n - 1) * gap : 0.0f;
    };
    s.preferred = {extent(columns, cellSize.x, spacing.x) + padding.x + padding.y,
                   extent(rows, cellSize.y, spacing.y) + padding.z + padding.w};
    s.min = s.preferred;
    // A flexible grid can wrap down to a single column, so one cell is its least width.
    if (constraint == Constraint::Flexible) s.min.x = cellSize.x + padding.x + padding.y;
    return s;
}

void GridLayoutGroup::arrange(float) {
    auto* self = getComponent<RectTransform>();
    if (!self) return;
    auto children = layoutChildren();
    int columns, rows;
    grid(static_cast<int>(children.size()), columns, rows);
    // Without children there are no columns, and the loop below divides by that count.
    if (columns == 0) return;
    Vec2 inner = self->rect().size - Vec2(padding.x + padding.y, padding.z + padding.w);
    Vec2 used{columns * cellSize.x + (columns - 1) * spacing.x,
              rows * cellSize.y + (rows - 1) * spacing.y};
    // The nine alignments form a 3 by 3 table: 5 is row 1, column 2, so spare space of (40, 20)
    // shifts the start by (40, 10). Negative spare space counts as zero, and an oversized grid
    // spills right and down.
    int row = static_cast<int>(childAlignment) / 3, column = static_cast<int>(childAlignment) % 3;
    Vec2 start = Vec2(padding.x, padding.z) +
                 glm::max(inner - used, Vec2(0)) * Vec2(column * 0.5f, row * 0.5f);
    for (size_t i = 0; i < children.size(); ++i) {
        int cx = static_cast<int>(i) % columns, cy = static_cast<int>(i) / columns;
        place(*children[i], start + Vec2(cx, cy) * (cellSize + spacing), cellSize);
    }
}

void GridLayoutGroup::reflect(Fields& f) {
    LayoutGroup::reflect(f);
    f("cellSize", cellSize)("spacing", spacing)("constraint", constraint)("constraintCount",
                                                                          constraintCount);
    if (static_cast<int>(constraint) < 0 || static_cast<int>(constraint) > 2)
        f.refuse("constraint", "expected 0 (flexible), 1 (fixed columns) or 2 (fixed rows)");
    if (constraintCount < 1) f.refuse("constraintCount", "expected at least 1");
}

}  // namespace frost
