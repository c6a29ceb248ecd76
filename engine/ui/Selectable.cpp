/*
 * Keeps a registry of enabled selectables, derives a single visual state for a control from its
 * flags, pointer counts and selection, and fades its graphic's tint towards that state. update
 * works the state out afresh on each run, so a change needs no notification. findNeighbour
 * searches the same registry and scores the other controls by their screen positions.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace frost {
namespace {
// A function-local static is built on first use, so it is ready whatever the order of static
// initialisation. It holds plain pointers and owns nothing: onDisable has to remove what onEnable
// added. Its order is the order of enabling, across scenes.
std::vector<Selectable*>& registry() {
    static std::vector<Selectable*> r;
    return r;
}
}  // namespace

const std::vector<Selectable*>& Selectable::all() {
    return registry();
}

void Selectable::onEnable() {
    registry().push_back(this);
}

void Selectable::onDisable() {
    std::erase(registry(), this);
    // Counts left standing would show the control as hovered or pressed once enabled again. An
    // exit or release that arrives later does no harm, since those handlers stop at 0.
    hoveredBy_.n = pressedBy_.n = 0;
    if (EventSystem* es = EventSystem::current(); es && es->selected() == this)
        es->setSelected(nullptr);
}

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::effectiveInteractable(object());
}

bool Selectable::isSelected() const {
    EventSystem* es = EventSystem::current();
    return es && es->selected() == this;
}

// The order of the tests is the priority: a selected control shows Pressed while held, and
// hovering over it does not replace Selected.
Selectable::State Selectable::state() const {
    if (!isInteractable()) return State::Disabled;
    if (isPressed()) return State::Pressed;
    if (isSelected()) return State::Selected;
    if (isHovered()) return State::Highlighted;
    return State::Normal;
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return getComponent<Graphic>();
}

Color Selectable::tintFor(State s) const {
    switch (s) {
        case State::Highlighted:
            return highlightedColor;
        case State::Pressed:
            return pressedColor;
        case State::Selected:
            return selectedColor;
        case State::Disabled:
            return disabledColor;
        case State::Normal:
            break;
    }
    return normalColor;
}

void Selectable::snapTint() {
    if (Graphic* g = graphic()) g->tint = tintFor(state());
    tintSet_ = true;
}

void Selectable::update() {
    Graphic* g = graphic();
    if (!g) return;
    Color target = tintFor(state());
    // The first run jumps to the colour, so a control does not fade in from whatever tint its
    // graphic had. A zero duration must also leave here, before the division below.
    if (!tintSet_ || fadeDuration <= 0.0f) return snapTint();
    if (g->tint.vec() == target.vec()) return;
    // The fraction applies to the remaining difference, so the fade slows as it nears the target:
    // with a duration of 0.1 s and frames of 0.02 s, each frame covers 20% of what is left. The
    // clamp stops a long frame from overshooting.
    float t = std::clamp(Time::unscaledDeltaTime() / fadeDuration, 0.0f, 1.0f);
    Color next = lerp(g->tint, target, t);
    // Close enough: stop on the colour itself so the UI settles and stops rebuilding.
    if (glm::length(next.vec() - target.vec()) < 0.004f) next = target;
    g->tint = next;
}

bool Selectable::onMove(Vec2) {
    return false;
}

Selectable* Selectable::findNeighbour(Vec2 direction) const {
    if (navigation == Navigation::None || direction == Vec2(0)) return nullptr;
    Vec2 d = glm::normalize(direction);
    // An explicit link is returned as it stands, null or not interactable included, with no
    // fallback to the search. An exact diagonal counts as vertical.
    if (navigation == Navigation::Explicit) {
        Selectable* s = nullptr;
        if (std::fabs(d.y) >= std::fabs(d.x))
            s = d.y > 0 ? selectOnUp.get() : selectOnDown.get();
        else
            s = d.x > 0 ? selectOnRight.get() : selectOnLeft.get();
        return s;
    }
    UiSystem* ui = scene().findSystem<UiSystem>();
    if (!ui) return nullptr;
    Vec2 from;
    if (!ui->screenCenter(object(), from)) return nullptr;
    // Nearest by angle and distance: a candidate straight ahead beats a closer one off to the side.
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* other : all()) {
        // The registry spans scenes, so controls of other scenes are skipped here.
        if (other == this || &other->scene() != &scene() || !other->isInteractable() ||
            other->navigation == Navigation::None)
            continue;
        Vec2 at;
        if (!ui->screenCenter(other->object(), at)) continue;
        Vec2 v = at - from;
        float along = glm::dot(d, v);
        // Drops candidates behind or level with this one, and ensures v is not zero for the
        // division below.
        if (along <= 0.5f) continue;
        // This is the cosine of the angle divided by the distance. A control 100 straight ahead
        // scores 0.01; one 30 ahead and 60 aside is closer, at about 67, but scores 30 / 4500,
        // about 0.0067. On equal scores the one enabled first wins.
        float score = along / glm::dot(v, v);
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

void Selectable::reflect(Fields& f) {
    f("interactable", interactable)("targetGraphic", targetGraphic);
    f("normalColor", normalColor)("highlightedColor", highlightedColor)("pressedColor",
                                                                        pressedColor);
    f("selectedColor", selectedColor)("disabledColor", disabledColor)("fadeDuration", fadeDuration);
    f("navigation", navigation)("selectOnUp", selectOnUp)("selectOnDown", selectOnDown);
    f("selectOnLeft", selectOnLeft)("selectOnRight", selectOnRight);
    // An enum filled in from data can hold any int, hence the check on the number itself.
    if (static_cast<int>(navigation) < 0 || static_cast<int>(navigation) > 2)
        f.refuse("navigation", "expected 0 (none), 1 (automatic) or 2 (explicit)");
}

}  // namespace frost
