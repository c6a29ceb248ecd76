/*
 * Lays children out along a main axis a, with c as the cross axis, so that indexing Vec2
 * components lets the same code serve rows and columns. measure adds sizes up along a and takes
 * the largest across c. arrange starts from preferred or current sizes, stretches or shrinks them
 * to fit the inner rectangle, then moves a pen along a and passes each slot to place. Both read
 * the children through layoutChildren and layoutSizes.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace frost {

// Gaps and padding go into min and preferred but not flexible, which is a weight for sharing spare
// room and not a length. Two children of preferred width 50 in a row, with spacing 10 and padding
// 5 left and right, ask for 120.
LayoutSizes LinearLayoutGroup::measure(float ppu) {
    LayoutSizes out;
    int a = axis_, c = 1 - axis_;
    auto children = layoutChildren();
    for (RectTransform* rt : children) {
        LayoutSizes s = layoutSizes(rt->object(), ppu);
        out.min[a] += s.min[a];
        out.preferred[a] += s.preferred[a];
        out.flexible[a] += s.flexible[a];
        out.min[c] = std::max(out.min[c], s.min[c]);
        out.preferred[c] = std::max(out.preferred[c], s.preferred[c]);
        out.flexible[c] = std::max(out.flexible[c], s.flexible[c]);
    }
    // size() is unsigned, so without the empty test size() - 1 would wrap round to a huge count.
    float gaps = children.empty() ? 0.0f : spacing * static_cast<float>(children.size() - 1);
    Vec2 pad{padding.x + padding.y, padding.z + padding.w};
    out.min[a] += gaps;
    out.preferred[a] += gaps;
    out.min += pad;
    out.preferred += pad;
    return out;
}

void LinearLayoutGroup::arrange(float ppu) {
    auto* self = getComponent<RectTransform>();
    if (!self) return;
    int a = axis_, c = 1 - axis_;
    Vec2 inner = self->rect().size - Vec2(padding.x + padding.y, padding.z + padding.w);
    auto children = layoutChildren();
    if (children.empty()) return;
    bool control[2] = {childControlWidth, childControlHeight};
    bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    std::vector<Vec2> sizes(children.size());
    std::vector<LayoutSizes> wanted(children.size());
    float used = spacing * static_cast<float>(children.size() - 1), flexible = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        wanted[i] = layoutSizes(children[i]->object(), ppu);
        Vec2 current = children[i]->rect().size;
        sizes[i][a] = control[a] ? wanted[i].preferred[a] : current[a];
        // A child's own weight wins; one without a weight counts as 1 under force expand. The
        // sharing loop below must use the same rule, or the shares would not add up to extra.
        float f = wanted[i].flexible[a] > 0 ? wanted[i].flexible[a] : (expand[a] ? 1.0f : 0.0f);
        flexible += f;
        used += sizes[i][a];
        if (control[c]) {
            bool fill = expand[c] || wanted[i].flexible[c] > 0;
            // Without fill the child takes its preferred size, cut to the inner size but not below
            // its minimum: preferred 80, inner 50 and minimum 60 give 60.
            sizes[i][c] =
                fill ? inner[c]
                     : std::min(wanted[i].preferred[c], std::max(inner[c], wanted[i].min[c]));
        } else {
            sizes[i][c] = current[c];
        }
    }
    float extra = inner[a] - used;
    // Children whose size is not controlled keep it, and the spare room is left to the alignment.
    // Otherwise it is split by weight: 90 spare over weights 1 and 2 adds 30 and 60.
    if (extra > 0 && flexible > 0 && control[a]) {
        for (size_t i = 0; i < children.size(); ++i) {
            float f = wanted[i].flexible[a] > 0 ? wanted[i].flexible[a] : (expand[a] ? 1.0f : 0.0f);
            sizes[i][a] += extra * f / flexible;
        }
        used = inner[a];
    } else if (extra < 0 && control[a]) {
        // Too little room: shrink towards the minimum sizes, evenly.
        float room = 0;
        for (size_t i = 0; i < children.size(); ++i) room += sizes[i][a] - wanted[i].min[a];
        if (room > 0) {
            // Each child gives up the same fraction of what it has above its minimum. Preferred
            // 100 and 100 with minimums 40 and 80 in 150 lack 50 out of 80, so share is 0.625 and
            // the sizes become 62.5 and 87.5. The cap at 1 stops the shrinking at the minimums.
            float share = std::min(1.0f, -extra / room);
            for (size_t i = 0; i < children.size(); ++i)
                sizes[i][a] -= (sizes[i][a] - wanted[i].min[a]) * share;
            used = std::max(inner[a], used + extra);
        }
    }

    // The enum value is read as row * 3 + column, so 5 gives row 1, column 2 and align {1, 0.5}.
    // Reordering TextAlign would break this.
    int row = static_cast<int>(childAlignment) / 3, column = static_cast<int>(childAlignment) % 3;
    float align[2] = {column * 0.5f, row * 0.5f};  // 0 start (left / top), 1 end
    Vec2 start{padding.x, padding.z};
    // The max keeps children that overflow starting at the padding, so they run over the far end
    // whatever the alignment.
    float pen = start[a] + std::max(0.0f, inner[a] - used) * align[a];
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 topLeft;
        topLeft[a] = pen;
        topLeft[c] = start[c] + (inner[c] - sizes[i][c]) * align[c];
        place(*children[i], topLeft, sizes[i]);
        pen += sizes[i][a] + spacing;
    }
}

void LinearLayoutGroup::reflect(Fields& f) {
    LayoutGroup::reflect(f);
    f("spacing", spacing)("childControlWidth", childControlWidth)("childControlHeight",
                                                                  childControlHeight);
    f("childForceExpandWidth", childForceExpandWidth)("childForceExpandHeight",
                                                      childForceExpandHeight);
}

}  // namespace frost
