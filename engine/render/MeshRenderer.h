// Draws a mesh with a named material, tinted by `color`. Per-object shader
// values (the channels the game names, see MaterialLibrary) go into
// `properties`, so one material serves many differently animated objects.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/PropertyBlock.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

#include <string>

namespace frost {

class MeshRenderer : public Component {
  public:
    std::string meshName;   // looked up in the MeshLibrary
    MeshHandle sharedMesh;  // wins over meshName when set; clones share it
    std::string materialName;
    Color color = Color::white();
    bool castShadows = true;
    bool receiveShadows = true;
    bool silhouette = false;  // shows as a flat outline where something hides it (the player)
    PropertyBlock properties;

    // sharedMesh, else the library's mesh named meshName; null with neither.
    MeshHandle mesh() const;

    void reflect(Fields& f) override;
};

}  // namespace frost
