/*
 * Turns binding values into press, change and release callbacks. Each evaluate picks one value,
 * from the furthest binding or, for pass-through actions, the last changed one, compares it with
 * the stored state and dispatches a phase if needed. Handlers share a life flag with their
 * InputSubscription: the handle only clears the flag, and the action drops dead handlers when it
 * next subscribes or dispatches.
 */
#include "engine/input/InputAction.h"

#include "engine/input/InputDevices.h"

#include <algorithm>

namespace frost {

InputSubscription& InputSubscription::operator=(InputSubscription&& other) noexcept {
    if (this != &other) {
        // The handler held so far must be switched off first; overwriting the weak pointer alone
        // would leave it subscribed with no handle to stop it.
        reset();
        alive_ = std::move(other.alive_);
    }
    return *this;
}

void InputSubscription::reset() {
    // The handle holds the flag weakly, so it may outlive the action: the lock then fails and
    // nothing is touched.
    if (auto alive = alive_.lock()) *alive = false;
    alive_.reset();
}

InputAction::InputAction(std::string name, InputValueType type, bool passThrough)
    : name_(std::move(name)), type_(type), passThrough_(passThrough) {}

InputSubscription InputAction::subscribe(Callback callback, bool performed, bool cancelled) {
    std::erase_if(handlers_, [](const Handler& h) { return !*h.alive; });
    auto alive = std::make_shared<bool>(true);
    handlers_.push_back({std::move(callback), performed, cancelled, alive});
    return InputSubscription(alive);
}

InputSubscription InputAction::onPerformed(Callback c) {
    return subscribe(std::move(c), true, false);
}
InputSubscription InputAction::onCancelled(Callback c) {
    return subscribe(std::move(c), false, true);
}
InputSubscription InputAction::onPerformedOrCancelled(Callback c) {
    return subscribe(std::move(c), true, true);
}

Vec3 InputAction::shaped(Vec3 v) const {
    switch (type_) {
        case InputValueType::Button:
        case InputValueType::Axis:
            return Vec3(v.x, 0, 0);
        case InputValueType::Vector2:
            return Vec3(v.x, v.y, 0);
        case InputValueType::Vector3:
            return v;
    }
    return v;
}

Vec3 InputAction::furthest(const InputDevices& devices) const {
    Vec3 best(0);
    // Starting below any length lets the first candidate win even at zero. On a tie the earlier
    // binding stays.
    float bestLength = -1;
    auto consider = [&](Vec3 v) {
        v = shaped(v);
        float length = glm::length(v);
        if (length > bestLength) best = v, bestLength = length;
    };
    for (const InputBinding& b : bindings_) consider(b.evaluate(devices));
    if (scripted_) consider(*scripted_);
    return best;
}

// A position has no "further": a touch that lifted keeps its last position,
// which must not outvote a mouse that moves afterwards.
Vec3 InputAction::changedLast(const InputDevices& devices) {
    size_t n = bindings_.size();
    // One slot per binding plus a last one for the scripted value. A changed binding count would
    // shift the slots, so the history starts afresh.
    if (lastValues_.size() != n + 1) {
        lastValues_.assign(n + 1, Vec3(0));
        lastChanged_ = -1;
    }
    auto see = [&](size_t i, Vec3 v) {
        v = shaped(v);
        if (v == lastValues_[i]) return;
        lastValues_[i] = v;
        lastChanged_ = static_cast<int>(i);
    };
    for (size_t i = 0; i < n; ++i) see(i, bindings_[i].evaluate(devices));
    see(n, scripted_ ? *scripted_ : Vec3(0));
    return lastChanged_ >= 0 ? lastValues_[static_cast<size_t>(lastChanged_)] : Vec3(0);
}

void InputAction::evaluate(const InputDevices& devices, double time) {
    Vec3 best = passThrough_ ? changedLast(devices) : furthest(devices);

    if (type_ == InputValueType::Button) {
        float actuation = std::abs(best.x);
        value_ = best;
        // Two thresholds give hysteresis: 0.6 presses, a drop to 0.4 keeps it pressed, and 0.3
        // releases. The value is stored before either callback, so handlers read the new one.
        if (!pressed_ && actuation >= kPressPoint) {
            pressed_ = true;
            dispatch(InputPhase::Performed, time);
        } else if (pressed_ && actuation < kReleasePoint) {
            pressed_ = false;
            dispatch(InputPhase::Cancelled, time);
        }
        return;
    }
    if (best == value_) return;
    bool wasZero = value_ == Vec3(0);
    value_ = best;
    if (passThrough_ || best != Vec3(0))
        dispatch(InputPhase::Performed, time);
    else if (!wasZero)
        dispatch(InputPhase::Cancelled, time);
}

void InputAction::dispatch(InputPhase phase, double time) {
    InputContext ctx{*this, phase, value_, time};
    // Handlers may subscribe or unsubscribe while called: walk a snapshot and
    // skip the ones that went away.
    std::vector<Handler> snapshot = handlers_;
    // The flag is tested right before each call, so a handler unsubscribed by an earlier one in
    // this same round is not called.
    for (const Handler& h : snapshot)
        if (*h.alive && (phase == InputPhase::Performed ? h.performed : h.cancelled))
            h.callback(ctx);
    std::erase_if(handlers_, [](const Handler& h) { return !*h.alive; });
}

}  // namespace frost
