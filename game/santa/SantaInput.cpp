#include "game/santa/SantaInput.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/santa/SantaControlScript.h"
#include "game/shared/LevelContext.h"
#include "game/shared/MenuControl.h"
#include "game/snowmen/SnowmanScript.h"

#include <algorithm>

namespace VELKT {

using frost::Time;
using frost::Vec2;
using frost::Vec3;

// A touch lifted within TOUCH_TARGET_SELECT_TIME_LIMIT selects a target.
SantaInput::SantaInput()
    : _gestures({0.05f, SantaControlScript::TOUCH_TARGET_SELECT_TIME_LIMIT, 5.0f}) {}

void SantaInput::PointInput(Vec2 screenPosition) {
    _pointScreenPosition = screenPosition;
    _lastPointerMoveTime = Time::unscaledTime();
}

// A press also latches until the next frame: a click pressed and released
// between two frames still counts.
void SantaInput::PointMoveInput(bool pressed) {
    _isMovePressed = pressed;
    if (pressed) _moveClicked = true;
}

void SantaInput::PointAttackInput(bool pressed) {
    _isAttackPressed = pressed;
    if (pressed) _attackClicked = true;
}

void SantaInput::MoveInput(SantaControlScript& santa, Vec2 direction) {
    LevelContext* tree = LevelContext::Current();
    if (_touchInput || !tree || !tree->IsGameGoing()) return;
    santa._movementDirection = frost::GestureInterpreter::clampMovement(direction);
}

void SantaInput::TouchInput(std::optional<Vec2> position) {
    _touchInput = position;
}

void SantaInput::HandlePointInputs(SantaControlScript& santa) {
    bool move = _isMovePressed || _moveClicked, attack = _isAttackPressed || _attackClicked;
    _moveClicked = _attackClicked = false;
    if (!move && !attack) return;
    if (santa.CanHandleInputs()) {
        if (IsPointerOverUI(santa, _pointScreenPosition)) return;
        Vec3 origin, direction;
        if (!ScreenRay(santa, _pointScreenPosition, origin, direction)) return;
        if (move) {
            santa._canEnableMoveTargetEmission = true;
            PointTerrain(santa, origin, direction);
        }
        if (attack) PointSnowman(santa, origin, direction);
    } else if (attack && _canChangeXMASColors && !IsPointerOverUI(santa, _pointScreenPosition)) {
        _canChangeXMASColors = false;
        Vec3 origin, direction;
        if (ScreenRay(santa, _pointScreenPosition, origin, direction))
            TreePick(santa, origin, direction);
    }
}

// The tap, swipe and cursor rules are the input engine's; Santa picks
// through camera rays and keeps the festive lights' one-change-per-press rule.
void SantaInput::Touch(SantaControlScript& santa, LevelContext* tree) {
    (void)tree;  // the overlay's swipe stick reads the touch through the game camera
    double now = Time::unscaledTime();
    frost::DisplaySize screen = frost::Device::screenSize();
    frost::GestureInterpreter::Frame frame;
    frame.touchActive = _touchInput.has_value();
    frame.touchPosition = _touchInput.value_or(Vec2(0.0f));
    frame.realTime = now;
    frame.screenSize = Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height));
    frame.swipeMode = SantaControlScript::touchSwipeMode;
    frost::GestureInterpreter::Decision d = _gestures.update(frame);
    santa.SwipeInputUI = d.swipeStick;
    if (d.touching) {
        if (SantaControlScript::touchSwipeMode) {
            santa._canEnableMoveTargetEmission = false;
            if (d.movement) santa._movementDirection = *d.movement;
        } else if (d.pick) {
            santa._canEnableMoveTargetEmission = true;
            Vec3 origin, direction;
            if ((santa.CanHandleInputs() || _canChangeXMASColors) &&
                !IsPointerOverUI(santa, *d.pick) && ScreenRay(santa, *d.pick, origin, direction)) {
                if (!PointSnowman(santa, origin, direction)) PointTerrain(santa, origin, direction);
            }
        }
        _cursorVisible = false;
        return;
    }
    if (!_canChangeXMASColors) _canChangeXMASColors = !_isAttackPressed;
    if (d.movement) santa._movementDirection = *d.movement;
    Vec3 origin, direction;
    if (d.tapSelect && !IsPointerOverUI(santa, *d.tapSelect) &&
        ScreenRay(santa, *d.tapSelect, origin, direction))
        PointSnowman(santa, origin, direction);
    // The menu's loading and start states hide it too once the menu runs in level scenes.
    _cursorVisible = _gestures.cursorVisible(now, _lastPointerMoveTime, false);
}

// Through the scene's main camera; no camera, no ray.
bool SantaInput::ScreenRay(const SantaControlScript& santa, Vec2 screenPosition, Vec3& origin,
                           Vec3& direction) const {
    const frost::Camera* camera = frost::Camera::main(santa.scene());
    if (!camera) return false;
    frost::DisplaySize size = frost::Device::screenSize();
    frost::Viewport viewport{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    frost::Ray ray = camera->screenPointToRay(screenPosition, viewport);
    origin = ray.origin;
    direction = ray.direction;
    return true;
}

// A tap on a control the menu lists as blocking, or on any overlay control
// (anything that takes the pointer), does not act in the level.
bool SantaInput::IsPointerOverUI(const SantaControlScript& santa, Vec2 screenPosition) const {
    if (MenuControl* menu = MenuControl::Current(); menu && menu->IsPointerOverUI(screenPosition))
        return true;
    frost::UiSystem* ui = santa.scene().findSystem<frost::UiSystem>();
    if (!ui) return false;
    ui->refresh();
    return ui->raycast(screenPosition) != nullptr;
}

void SantaInput::PointTerrain(SantaControlScript& santa, Vec3 origin, Vec3 direction) {
    if (!santa.CanHandleInputs() || !santa.navMeshAgent) return;
    auto hit = santa.scene().system<frost::PhysicsWorld>().raycast(
        origin, direction, SantaControlScript::PICK_DISTANCE,
        SantaControlScript::TERRAIN_LAYER_MASK, true);
    if (hit) santa.navMeshAgent->setDestination(hit->point);
}

bool SantaInput::PointSnowman(SantaControlScript& santa, Vec3 origin, Vec3 direction) {
    if (santa.CanHandleInputs()) {
        auto hit = santa.scene().system<frost::PhysicsWorld>().raycast(
            origin, direction, SantaControlScript::PICK_DISTANCE,
            SantaControlScript::DEFAULT_LAYER_MASK, true);
        if (!hit || !hit->object || !hit->object->compareTag("Snowman")) return false;
        auto* snowman = hit->object->getComponent<SnowmanScript>();
        if (!snowman) return false;
        const auto& candidates = santa._weapons.TargetSnowmans();
        bool detected =
            std::any_of(candidates.begin(), candidates.end(),
                        [&](const frost::Ref<SnowmanScript>& s) { return s.get() == snowman; });
        if (!detected) return false;
        santa._weapons.ChooseTarget(snowman);
        return true;
    }
    if (_canChangeXMASColors) {
        _canChangeXMASColors = false;
        TreePick(santa, origin, direction);
    }
    return false;
}

// Outside play, one click on the tree per press changes the festive lights.
void SantaInput::TreePick(SantaControlScript& santa, Vec3 origin, Vec3 direction) {
    auto hit = santa.scene().system<frost::PhysicsWorld>().raycast(
        origin, direction, SantaControlScript::PICK_DISTANCE,
        SantaControlScript::DEFAULT_LAYER_MASK, true);
    if (!hit || !hit->object || !hit->object->compareTag("ChristmasTree")) return;
    // Only the running level's tree: any other is a duplicate on its way out.
    LevelContext* tree = LevelContext::Current();
    if (tree && &tree->LevelObject() == hit->object) tree->SelectXMASLights(false);
}

}  // namespace VELKT
