// Shows one of the game's procedural models on its object: at wake it fills
// the object's MeshRenderer (adding one if needed) with the shared mesh and
// material of `model`. "Terrain" builds the snowy ground from the object's
// TerrainCollider once its heights are in (at start).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <string>

namespace VELKT {

class ProceduralModel : public frost::Component {
  public:
    // After the terrain filled its collider, before anything draws.
    static constexpr int kExecutionOrder = -900;

    std::string model;                           // a ModelLibrary name, or "Terrain"
    frost::Vec3 size{0.0f};                      // footprint; zero: the model's own size
    int32_t variant = 0;                         // colour or shape variant
    frost::Color color = frost::Color::white();  // tint over the model's colours
    bool castShadows = true;
    bool silhouette = false;  // an outline shows where something hides it

    void reflect(frost::Fields& f) override;
    void awake() override;
    void start() override;

    // Fills the renderer now; false when the model is unknown (logged once per name).
    bool Apply();
};

}  // namespace VELKT
