/*
 * Writes a sizeDelta that makes the rectangle as large as its content's minimum or preferred size
 * on each constrained axis; an unconstrained axis keeps its value.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace frost {

void ContentSizeFitter::fit(float ppu) {
    auto* rt = getComponent<RectTransform>();
    if (!rt || (horizontalFit == Fit::Unconstrained && verticalFit == Fit::Unconstrained)) return;
    LayoutSizes s = LayoutGroup::layoutSizes(object(), ppu);
    // Sizes come out of sizeDelta: the anchors' share of the parent stays.
    Vec2 anchored = rt->rect().size - rt->sizeDelta();
    Vec2 delta = rt->sizeDelta();
    Fit fits[2] = {horizontalFit, verticalFit};
    for (int a = 0; a < 2; ++a) {
        if (fits[a] == Fit::Unconstrained) continue;
        // A rect 300 wide with a sizeDelta of -100 has 400 from its anchors; a preferred width of
        // 250 then needs a delta of -150.
        delta[a] = (fits[a] == Fit::MinSize ? s.min[a] : s.preferred[a]) - anchored[a];
    }
    if (delta != rt->sizeDelta()) rt->setSizeDelta(delta);
}

void ContentSizeFitter::reflect(Fields& f) {
    f("horizontalFit", horizontalFit)("verticalFit", verticalFit);
    // An enum can hold a number that names none of its values, so the range is checked here.
    for (auto [name, v] :
         {std::pair{"horizontalFit", horizontalFit}, std::pair{"verticalFit", verticalFit}})
        if (static_cast<int>(v) < 0 || static_cast<int>(v) > 2)
            f.refuse(name, "expected 0 (unconstrained), 1 (min size) or 2 (preferred size)");
}

}  // namespace frost
