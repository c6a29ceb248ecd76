/*
 * Answers what an element inherits by walking from its object up to the root and folding the
 * enabled groups on the way into one value. Nothing is cached, so a changed group shows in the
 * next call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

namespace frost {

template <class Visit>
static void forEachGroupAbove(const Object& object, Visit visit) {
    for (const Object* o = &object; o; o = o->parent()) {
        const CanvasGroup* g = o->getComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        visit(*g);
        // Checked after the visit, so the group that cuts the chain still counts itself.
        if (g->ignoreParentGroups) return;
    }
}

float CanvasGroup::effectiveAlpha(const Object& object) {
    float a = 1.0f;
    // Alphas of 0.5 on the element and 0.5 on a parent give 0.25.
    forEachGroupAbove(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::effectiveInteractable(const Object& object) {
    bool on = true;
    forEachGroupAbove(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::effectiveBlocksRaycasts(const Object& object) {
    bool on = true;
    forEachGroupAbove(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

void CanvasGroup::reflect(Fields& f) {
    f("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts);
    f("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace frost
