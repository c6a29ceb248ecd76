/*
 * Queues input and turns it into UI callbacks once per update. Action handlers, secondary touches
 * and direct calls just append to the queue; update refreshes the layout and passes each entry to
 * apply, which finds targets by raycast and keeps per-pointer state for hover, press and drag from
 * one event to the next. Navigation goes to moveSelection, at once on a press and again from
 * update while held. The named actions reach the queue only after onEnable, and onDisable drops
 * subscriptions, queued input and pointers.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace frost {
namespace {
// Enabled event systems of all scenes, in the order they were enabled; onDisable takes them out
// again.
std::vector<EventSystem*>& live() {
    static std::vector<EventSystem*> v;
    return v;
}
}  // namespace

EventSystem* EventSystem::current() {
    return live().empty() ? nullptr : live().back();
}

void EventSystem::onEnable() {
    live().push_back(this);
    InputSystem& input = InputSystem::main();
    auto on = [&](const std::string& name, auto handler, bool both) {
        InputAction* a = input.findAction(name);
        // An action that does not exist leaves that input unconnected, and no error is raised.
        if (!a) return;
        subscriptions_.list.push_back(both ? a->onPerformedOrCancelled(handler)
                                           : a->onPerformed(handler));
    };
    on(
        pointAction,
        [this](const InputContext& c) {
            // The click handler reads no position of its own, so press and release use the last
            // point stored here.
            actionPointer_ = c.readValue<Vec2>();
            pointerMove(kMousePointer, actionPointer_);
        },
        false);
    on(
        clickAction,
        [this](const InputContext& c) {
            if (c.performed())
                pointerDown(kMousePointer, actionPointer_);
            else
                pointerUp(kMousePointer, actionPointer_);
        },
        true);
    on(
        scrollAction, [this](const InputContext& c) { scroll(kMousePointer, c.readValue<Vec2>()); },
        false);
    on(
        navigateAction,
        [this](const InputContext& c) { navigate(c.cancelled() ? Vec2(0) : c.readValue<Vec2>()); },
        true);
    on(
        submitAction, [this](const InputContext&) { submit(); }, false);
    on(
        cancelAction, [this](const InputContext&) { cancel(); }, false);
    subscriptions_.list.push_back(
        input.onSecondaryTouch([this](const InputEvent& e) { secondaryTouch(e); }));
}

// The handlers capture this, so the subscriptions must go when the component is disabled.
void EventSystem::onDisable() {
    std::erase(live(), this);
    subscriptions_.list.clear();
    queue_.clear();
    pointers_.clear();
}

Selectable* EventSystem::selected() const {
    return selected_.get();
}

void EventSystem::setSelected(Selectable* s) {
    Selectable* old = selected_.get();
    if (old == s) return;
    // Stored before the callbacks run, so selected() already gives the new control inside
    // onDeselect.
    selected_ = s;
    if (old) old->onDeselect();
    if (s) s->onSelect();
}

void EventSystem::pointerMove(int64_t p, Vec2 at) {
    queue_.push_back({Input::Kind::Move, p, at});
}
void EventSystem::pointerDown(int64_t p, Vec2 at) {
    queue_.push_back({Input::Kind::Down, p, at});
}
void EventSystem::pointerUp(int64_t p, Vec2 at) {
    queue_.push_back({Input::Kind::Up, p, at});
}
// The value here is an amount, not a position: apply scrolls whatever lies under the pointer's
// last known point.
void EventSystem::scroll(int64_t p, Vec2 notches) {
    queue_.push_back({Input::Kind::Scroll, p, notches});
}
void EventSystem::navigate(Vec2 d) {
    queue_.push_back({Input::Kind::Navigate, 0, d});
}
void EventSystem::submit() {
    queue_.push_back({Input::Kind::Submit, 0, {}});
}
void EventSystem::cancel() {
    queue_.push_back({Input::Kind::Cancel, 0, {}});
}

PointerEvent EventSystem::event(int64_t id, const Pointer& p, Vec2 delta) const {
    PointerEvent e;
    e.pointerId = id;
    e.position = p.position;
    e.pressPosition = p.pressPosition;
    e.delta = delta;
    return e;
}

// Takes the top object under the pixel and climbs its parents until an active behaviour answers
// yes to the given question. A press on a child of a button can thus reach the button, and the
// same walk serves press, drag and scroll.
UiBehaviour* EventSystem::behaviourAt(Vec2 pixel, bool (UiBehaviour::*wants)() const) const {
    UiSystem* ui = scene().findSystem<UiSystem>();
    Object* hit = ui ? ui->raycast(pixel) : nullptr;
    for (Object* o = hit; o; o = o->parent())
        for (UiBehaviour* b : o->getComponents<UiBehaviour>())
            if (b->isActiveAndEnabled() && (b->*wants)()) return b;
    return nullptr;
}

bool EventSystem::IsPointerOverUI(int64_t pointer) {
    auto it = pointers_.find(pointer);
    if (it == pointers_.end()) return false;
    UiSystem* ui = scene().findSystem<UiSystem>();
    if (!ui) return false;
    ui->refresh();
    return ui->raycast(it->second.position) != nullptr;
}

bool EventSystem::isDragging(int64_t pointer) const {
    auto it = pointers_.find(pointer);
    return it != pointers_.end() && it->second.dragging;
}

void EventSystem::apply(const Input& in) {
    using K = Input::Kind;
    if (in.kind == K::Navigate) {
        navigation_ = in.value;
        if (in.value != Vec2(0)) {
            moveSelection(in.value);
            // With the default timing a press at 10.0 s moves at once and next at 10.5 s, then
            // about every 0.1 s while held.
            nextRepeat_ = Time::unscaledTime() + repeatDelay;
        }
        return;
    }
    if (in.kind == K::Submit) {
        if (Selectable* s = selected(); s && s->isInteractable()) s->onSubmit();
        return;
    }
    if (in.kind == K::Cancel) {
        UiCallbacks::invoke(onCancel, *this, 0.0f);
        if (cancelled) cancelled();
        return;
    }

    Pointer& p = pointers_[in.pointer];
    if (in.kind == K::Scroll) {
        if (UiBehaviour* b = behaviourAt(p.position, &UiBehaviour::wantsScroll)) {
            PointerEvent e = event(in.pointer, p);
            e.scroll = in.value;
            b->onScroll(e);
        }
        return;
    }
    Vec2 delta = in.value - p.position;
    p.position = in.value;

    // Hover follows the pointer (a lifted finger hovers nothing).
    UiBehaviour* over = behaviourAt(p.position, &UiBehaviour::wantsPress);
    if (in.kind == K::Up && in.pointer != kMousePointer) over = nullptr;
    if (over != p.hovered.get()) {
        if (UiBehaviour* old = p.hovered.get()) old->onPointerExit(event(in.pointer, p));
        p.hovered = over;
        if (over) over->onPointerEnter(event(in.pointer, p));
    }

    if (in.kind == K::Down) {
        if (p.down) return;
        p.down = true;
        p.dragging = false;
        p.pressPosition = p.position;
        UiBehaviour* press = behaviourAt(p.position, &UiBehaviour::wantsPress);
        auto* selectable = dynamic_cast<Selectable*>(press);
        // A control that is not interactable takes no press or focus, yet the drag target is still
        // looked up below, so a list can be dragged by it.
        if (selectable && !selectable->isInteractable()) press = selectable = nullptr;
        p.pressed = press;
        p.dragTarget = behaviourAt(p.position, &UiBehaviour::wantsDrag);
        if (press) press->onPointerDown(event(in.pointer, p));
        if (selectable) setSelected(selectable);
    } else if (in.kind == K::Move) {
        if (!p.down) return;
        UiBehaviour* drag = p.dragTarget.get();
        // From a press at (100, 100), a move to (106, 108) covers exactly 10 pixels and starts the
        // drag with the default threshold.
        if (!p.dragging && drag && glm::distance(p.position, p.pressPosition) >= dragThreshold) {
            p.dragging = true;
            // A drag that began on a button inside a scroll view is the scroll view's.
            if (UiBehaviour* press = p.pressed.get(); press && press != drag) {
                press->onPointerUp(event(in.pointer, p));
                p.pressed = nullptr;
            }
            drag->onBeginDrag(event(in.pointer, p, p.position - p.pressPosition));
            // The way to the threshold counts: the content stays under the finger.
            delta = p.position - p.pressPosition;
        }
        // In that example the first onDrag gets (6, 8), the whole way from the press; later ones
        // get the change since the previous position.
        if (p.dragging && drag && delta != Vec2(0)) drag->onDrag(event(in.pointer, p, delta));
    } else if (in.kind == K::Up) {
        if (!p.down) return;
        p.down = false;
        UiBehaviour* press = p.pressed.get();
        if (press) press->onPointerUp(event(in.pointer, p));
        bool wasDragging = p.dragging;
        if (wasDragging) {
            if (UiBehaviour* drag = p.dragTarget.get()) drag->onEndDrag(event(in.pointer, p));
        } else if (press && behaviourAt(p.position, &UiBehaviour::wantsPress) == press) {
            // A click needs press and release on the same behaviour and no drag between, so
            // sliding off a button before letting go cancels it.
            press->onPointerClick(event(in.pointer, p));
        }
        p.pressed = nullptr;
        p.dragTarget = nullptr;
        p.dragging = false;
    }
}

void EventSystem::moveSelection(Vec2 direction) {
    Selectable* s = selected();
    // With nothing usable selected, the move only picks a starting point: firstSelected, else the
    // first interactable control of this scene. It goes no further until the next move.
    if (!s || !s->isInteractable()) {
        Selectable* first = firstSelected.get();
        if (!first || !first->isInteractable()) {
            first = nullptr;
            for (Selectable* c : Selectable::all())
                if (&c->scene() == &scene() && c->isInteractable()) {
                    first = c;
                    break;
                }
        }
        setSelected(first);
        return;
    }
    // The selected control may use the move itself, as ChoiceList does for left and right; only if
    // it declines does the selection travel.
    if (s->onMove(direction)) return;
    Selectable* next = s->findNeighbour(direction);
    if (!next) return;
    setSelected(next);
    // Focus moved by keys or pad: a list in a scroll view follows it.
    for (Object* o = next->object().parent(); o; o = o->parent())
        if (auto* scroll = o->getComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled()) {
            scroll->scrollIntoView(next->object());
            break;
        }
}

void EventSystem::secondaryTouch(const InputEvent& e) {
    // Fingers are pointers of their own; none may pass for the mouse.
    int64_t pointer = e.id == kMousePointer ? kMousePointer - 1 : e.id;
    Vec2 p(e.value);
    if (e.type == InputEvent::Type::TouchDown) {
        pointerMove(pointer, p);
        pointerDown(pointer, p);
    } else if (e.type == InputEvent::Type::TouchMove) {
        pointerMove(pointer, p);
    } else if (e.type == InputEvent::Type::TouchUp) {
        pointerUp(pointer, p);
    }
}

void EventSystem::update() {
    // Fingers that lifted last frame are forgotten; until then IsPointerOverUI still answers for
    // them.
    for (auto it = pointers_.begin(); it != pointers_.end();)
        it = (it->first != kMousePointer && !it->second.down) ? pointers_.erase(it) : std::next(it);
    // The layout is only read by hit tests and moves of the selection; a frame
    // with neither leaves it to the renderer.
    const bool moving = navigation_ != Vec2(0) && Time::unscaledTime() >= nextRepeat_;
    if (!queue_.empty() || !pointers_.empty() || moving)
        if (UiSystem* ui = scene().findSystem<UiSystem>()) ui->refresh();
    // Handlers may queue more (a click that opens a panel); those wait a frame.
    std::vector<Input> batch;
    // Handlers append to queue_ while batch is looped over; growing the vector under iteration
    // could invalidate its iterators.
    batch.swap(queue_);
    for (const Input& in : batch) {
        apply(in);
        // A layout change from one event (a slider moving) shows in the next one's hit test.
        if (UiSystem* ui = scene().findSystem<UiSystem>()) ui->refresh();
    }
    // Tested again rather than reusing moving, because the batch may have released the direction
    // or started a new delay.
    if (navigation_ != Vec2(0) && Time::unscaledTime() >= nextRepeat_) {
        moveSelection(navigation_);
        // Counted from now, so a long frame gives one move and not a burst to catch up.
        nextRepeat_ = Time::unscaledTime() + repeatRate;
    }
}

// Action names are looked up in onEnable; a name changed later takes effect at the next enable.
void EventSystem::reflect(Fields& f) {
    f("pointAction", pointAction)("clickAction", clickAction)("scrollAction", scrollAction);
    f("navigateAction", navigateAction)("submitAction", submitAction)("cancelAction", cancelAction);
    f("firstSelected", firstSelected)("dragThreshold", dragThreshold)("repeatDelay", repeatDelay);
    f("repeatRate", repeatRate)("onCancel", onCancel);
}

}  // namespace frost
