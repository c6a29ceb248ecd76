// The game's procedural low-poly models by name. Each model is built once per
// (name, size, variant) and shared by every renderer that shows it. Sizes are
// the footprint a scene gives a prop (its collider box); zero means the
// model's own default.
#pragma once

#include "engine/render/Mesh.h"

#include <string>
#include <string_view>
#include <vector>

namespace frost {
class TerrainCollider;
}

namespace VELKT {

struct ModelParams {
    frost::Vec3 size{0.0f};
    int variant = 0;
};

struct ModelInfo {
    const char* name;
    const char* material;     // the renderer's material name (see docs/rendering.md)
    frost::Vec3 defaultSize;  // across (x), up to its top (y), deep (z) when built at size zero
    frost::MeshHandle (*build)(const ModelParams& params);
    int variant = 0;  // added to the scene's variant: "PresentGreen" is Present variant 1
};

class ModelLibrary {
  public:
    static const std::vector<ModelInfo>& All();
    static const ModelInfo* Find(std::string_view name);
    // The shared mesh, built on first use; null for an unknown name.
    static frost::MeshHandle Get(std::string_view name, ModelParams params = {});
    // The snowy ground over a terrain collider's heights, with the sea around it.
    static frost::MeshHandle Terrain(const frost::TerrainCollider& terrain);
    static void ClearCache();
};

}  // namespace VELKT
