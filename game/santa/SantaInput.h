// Santa's pointer and touch input: the plain values the input handlers bring,
// decoded each frame into destinations on the terrain, a chosen target and,
// outside play, a new look for the festive lights. The tap, swipe and cursor
// rules come from engine/input's GestureInterpreter.
#pragma once

#include "engine/input/GestureInterpreter.h"
#include "engine/math/Math.h"

#include <optional>

namespace VELKT {

class LevelContext;
class SantaControlScript;

class SantaInput {
  public:
    SantaInput();

    void PointInput(frost::Vec2 screenPosition);
    // A press also counts when it is released before the next frame.
    void PointMoveInput(bool pressed);
    void PointAttackInput(bool pressed);
    void MoveInput(SantaControlScript& santa, frost::Vec2 direction);
    void TouchInput(std::optional<frost::Vec2> position);

    // Per frame, in this order.
    void HandlePointInputs(SantaControlScript& santa);
    void Touch(SantaControlScript& santa, LevelContext* tree);

    // Picking along a ray (from the camera through a screen point).
    void PointTerrain(SantaControlScript& santa, frost::Vec3 origin, frost::Vec3 direction);
    bool PointSnowman(SantaControlScript& santa, frost::Vec3 origin, frost::Vec3 direction);

    bool CursorVisible() const { return _cursorVisible; }

  private:
    void TreePick(SantaControlScript& santa, frost::Vec3 origin, frost::Vec3 direction);
    bool ScreenRay(const SantaControlScript& santa, frost::Vec2 screenPosition, frost::Vec3& origin,
                   frost::Vec3& direction) const;
    bool IsPointerOverUI(const SantaControlScript& santa, frost::Vec2 screenPosition) const;

    frost::Vec2 _pointScreenPosition{0.0f};
    double _lastPointerMoveTime = 0;
    bool _isMovePressed = false, _isAttackPressed = false;
    bool _moveClicked = false, _attackClicked = false;  // pressed since the last frame
    std::optional<frost::Vec2> _touchInput;
    frost::GestureInterpreter _gestures;
    bool _canChangeXMASColors = true;
    bool _cursorVisible = true;
};

}  // namespace VELKT
