// A lantern that lights up and flickers at night; its mesh glows in the
// light's colour and goes dark by day.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "game/environment/NightLight.h"

namespace frost {
class MeshRenderer;
class Light;
class FogLight;
}  // namespace frost

namespace VELKT {

class LanternLightScript : public frost::Component {
  public:
    frost::Ref<frost::MeshRenderer> lanternMesh;  // optional
    frost::Ref<frost::Light> lanternLight;
    frost::Ref<frost::FogLight> lanternFogLight;
    frost::Color lightColorA{1.0f, 0.92f, 0.016f, 1.0f};  // yellow
    frost::Color lightColorB{1.0f, 0.5f, 0.0f, 1.0f};     // orange

    void reflect(frost::Fields& f) override;
    void awake() override;
    void update() override;

  private:
    void SetEmission(frost::Color color);

    NightLight _light;
    bool _isEmissionBlack = false;
};

}  // namespace VELKT
