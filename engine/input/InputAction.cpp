#include "engine/input/InputAction.h"

#include "engine/input/InputDevices.h"

#include <algorithm>

namespace frost {

InputSubscription& InputSubscription::operator=(InputSubscription&& other) noexcept {
    if (this != &other) {
        reset();
        alive_ = std::move(other.alive_);
    }
    return *this;
}

void InputSubscription::reset() {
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

InputSubscription InputAction::onPerformed(Callback c) { return subscribe(std::move(c), true, false); }
InputSubscription InputAction::onCancelled(Callback c) { return subscribe(std::move(c), false, true); }
InputSubscription InputAction::onPerformedOrCancelled(Callback c) {
    return subscribe(std::move(c), true, true);
}

Vec3 InputAction::shaped(Vec3 v) const {
    switch (type_) {
        case InputValueType::Button:
        case InputValueType::Axis: return Vec3(v.x, 0, 0);
        case InputValueType::Vector2: return Vec3(v.x, v.y, 0);
        case InputValueType::Vector3: return v;
    }
    return v;
}

void InputAction::evaluate(const InputDevices& devices, double time) {
    // Of several bindings the one actuated furthest wins.
    Vec3 best(0);
    float bestLength = -1;
    auto consider = [&](Vec3 v) {
        v = shaped(v);
        float length = glm::length(v);
        if (length > bestLength) best = v, bestLength = length;
    };
    for (const InputBinding& b : bindings_) consider(b.evaluate(devices));
    if (scripted_) consider(*scripted_);

    if (type_ == InputValueType::Button) {
        float actuation = std::abs(best.x);
        value_ = best;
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
    if (passThrough_ || best != Vec3(0)) dispatch(InputPhase::Performed, time);
    else if (!wasZero) dispatch(InputPhase::Cancelled, time);
}

void InputAction::dispatch(InputPhase phase, double time) {
    InputContext ctx{*this, phase, value_, time};
    // Handlers may subscribe or unsubscribe while called: walk a snapshot and
    // skip the ones that went away.
    std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot)
        if (*h.alive && (phase == InputPhase::Performed ? h.performed : h.cancelled)) h.callback(ctx);
    std::erase_if(handlers_, [](const Handler& h) { return !*h.alive; });
}

}  // namespace frost
