/*
 * Connects the input system to Santa. Named actions arrive through callbacks registered in
 * onEnable and dropped in onDisable, while touch and tilt are polled in update and sent on as
 * optional values. In the other direction, lateUpdate passes Santa's wish for a visible cursor
 * back to the input system. Callbacks and polling both check that Santa still exists before
 * calling him.
 */
#include "game/santa/SantaPlayerInputScript.h"

#include "engine/input/InputSystem.h"
#include "game/santa/SantaControlScript.h"

namespace VELKT {

using frost::InputContext;
using frost::InputSystem;

void SantaPlayerInputScript::reflect(frost::Fields& f) {
    f("santa", santa);
}

void SantaPlayerInputScript::awake() {
    InputSystem& input = InputSystem::main();
    // The sensor is switched on for this component's lifetime, not per enable; onDestroy switches
    // it off again.
    if (input.accelerometer().present) input.setAccelerometerEnabled(true);
}

void SantaPlayerInputScript::onDestroy() {
    InputSystem& input = InputSystem::main();
    if (input.accelerometer().present) input.setAccelerometerEnabled(false);
}

void SantaPlayerInputScript::onEnable() {
    InputSystem& input = InputSystem::main();
    frost::Ref<SantaControlScript> s = santa;
    // Registers one handler if the action exists; an unknown name is skipped silently. The
    // subscribe argument is a member pointer that chooses which phase of the action fires it. The
    // lambda holds its own reference to Santa, taken when the component was enabled, so a later
    // change of the santa field reaches these handlers only after the component is enabled again.
    auto on = [&](const char* action, auto subscribe, auto handler) {
        if (frost::InputAction* a = input.findAction(action))
            _subscriptions.push_back((a->*subscribe)([s, handler](const InputContext& ctx) {
                if (SantaControlScript* santa = s.get()) handler(*santa, ctx);
            }));
    };
    using A = frost::InputAction;
    on("Point", &A::onPerformed, [](SantaControlScript& s, const InputContext& c) {
        s.PointInput(c.readValue<frost::Vec2>());
    });
    // Both phases are needed: performed reports the press and cancelled the release, without which
    // the button would stay held.
    on("PointMove", &A::onPerformedOrCancelled,
       [](SantaControlScript& s, const InputContext& c) { s.PointMoveInput(!c.cancelled()); });
    on("PointAttack", &A::onPerformedOrCancelled,
       [](SantaControlScript& s, const InputContext& c) { s.PointAttackInput(!c.cancelled()); });
    on("Move", &A::onPerformedOrCancelled, [](SantaControlScript& s, const InputContext& c) {
        // A released stick sends zero explicitly, so the last direction does not linger.
        s.MoveInput(c.cancelled() ? frost::Vec2(0.0f) : c.readValue<frost::Vec2>());
    });
    on("SwapWeapon", &A::onPerformed, [](SantaControlScript& s, const InputContext& c) {
        s.SwapWeaponInput(c.readValue<float>());
    });
    // The direct selectors act on release.
    on("SwapToPistol", &A::onCancelled,
       [](SantaControlScript& s, const InputContext&) { s.SwapToPistol(); });
    on("SwapToShotGun", &A::onCancelled,
       [](SantaControlScript& s, const InputContext&) { s.SwapToShotGun(); });
    on("SwapToMachineGun", &A::onCancelled,
       [](SantaControlScript& s, const InputContext&) { s.SwapToMachineGun(); });
    on("SwapToSniper", &A::onCancelled,
       [](SantaControlScript& s, const InputContext&) { s.SwapToSniper(); });
    on("SwapToFlare", &A::onCancelled,
       [](SantaControlScript& s, const InputContext&) { s.SwapToFlare(); });
    on("SwapToBubbles", &A::onCancelled,
       [](SantaControlScript& s, const InputContext&) { s.SwapToBubbles(); });
    on("Pause", &A::onPerformed,
       [](SantaControlScript& s, const InputContext&) { s.PauseInput(); });
    on("WindDirection2D", &A::onPerformed, [](SantaControlScript& s, const InputContext& c) {
        s.WindDirection2DInput(c.readValue<frost::Vec2>());
    });
    on("WindDirection3D", &A::onPerformed, [](SantaControlScript& s, const InputContext& c) {
        s.WindDirection3DInput(c.readValue<frost::Vec3>());
    });
}

void SantaPlayerInputScript::onDisable() {
    // Empties the list that onEnable appends to, so enabling again does not pile up a second set.
    _subscriptions.clear();
}

void SantaPlayerInputScript::update() {
    SantaControlScript* s = santa.get();
    if (!s) return;
    const InputSystem& input = InputSystem::main();
    const frost::PrimaryTouch& touch = input.primaryTouch();
    // Sent every frame, also without a touch, so that a lifted finger reaches Santa as nullopt
    // instead of leaving the last position in place.
    s->TouchInput(input.touchscreenPresent() && touch.pressed ? touch.position : std::nullopt);
    const frost::Accelerometer& tilt = input.accelerometer();
    // A sensor that is present but switched off counts as no reading, so its stale acceleration is
    // not passed on.
    s->AccelerationInput(tilt.present && tilt.enabled
                             ? std::optional<frost::Vec3>(tilt.acceleration)
                             : std::nullopt);
}

void SantaPlayerInputScript::lateUpdate() {
    if (SantaControlScript* s = santa.get())
        InputSystem::main().setCursorVisible(s->CursorVisible());
}

}  // namespace VELKT
