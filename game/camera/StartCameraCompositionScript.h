// A composed start view: the camera's viewpoint (this object's position and
// forward), where Santa stands, an optional help light and the layout of the
// level's name. Santa's spot and the light are active only while the
// composition is.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace frost {
class RectTransform;
}

namespace VELKT {

class StartCameraCompositionScript : public frost::Component {
  public:
    frost::Ref<frost::Object> santaPosition;
    frost::Ref<frost::Object> helpLight;
    float focalLength = 45;
    float dofFocalLengthMultiplier = 2;
    frost::Vec2 mapNameTextPositonTopLeftLandscape{0, 0};
    frost::Vec2 mapNameTextPositonTopBottomRightLandscape{1, 1};
    float mapNameTextPositonPortrait = 0;
    float mapNameTextHeightPortrait = 256;
    frost::Vec3 portraitDirection{0, -1, 0};  // local
    float portraitDistance = 0.1f;            // per unit of height / width
    float maxPortraitDistance = 1.2f;

    void reflect(frost::Fields& f) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

    // The viewpoint, backed off along the portrait direction on tall screens.
    frost::Vec3 GetCameraPosition() const;
    // Lays the level name out for the screen's shape; nothing without a screen size.
    void SetMapTextPosition(frost::RectTransform& mapTextRect) const;
    frost::Vec3 NormalizedPortraitDirection() const { return _normalizedPortraitDirection; }

  private:
    void TurnPortraitDirection();
    frost::Vec3 _normalizedPortraitDirection{0, -1, 0};
};

}  // namespace VELKT
