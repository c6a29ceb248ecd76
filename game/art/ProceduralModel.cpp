/*
 * Resolves a model name to a shared mesh and material and writes both into the object's
 * MeshRenderer. Named models need only the library, so they are applied at awake. Terrain reads
 * its collider's heights, which ProceduralTerrain sets during its own awake, so it waits for
 * start.
 */
#include "game/art/ProceduralModel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ModelLibrary.h"

#include <set>

namespace VELKT {

void ProceduralModel::reflect(frost::Fields& f) {
    f("model", model)("size", size)("variant", variant)("color", color)("castShadows", castShadows)(
        "silhouette", silhouette);
}

void ProceduralModel::awake() {
    if (model != "Terrain") Apply();
}

void ProceduralModel::start() {
    if (model == "Terrain") Apply();
}

bool ProceduralModel::Apply() {
    frost::MeshHandle mesh;
    const char* material = "Snow";
    if (model == "Terrain") {
        if (auto* terrain = object().getComponent<frost::TerrainCollider>())
            mesh = ModelLibrary::Terrain(*terrain);
    } else if (const ModelInfo* info = ModelLibrary::Find(model)) {
        mesh = ModelLibrary::Get(model, {size, variant});
        material = info->material;
    }
    if (!mesh) {
        // Shared by every instance, so a hundred objects with the same wrong name log one line.
        static std::set<std::string> reported;
        if (reported.insert(model).second)
            frost::log::warning("ProceduralModel: no model named \"" + model + "\"");
        return false;
    }
    auto* renderer = object().getComponent<frost::MeshRenderer>();
    // An existing renderer is reused, so calling Apply again after changing a field overwrites its
    // settings instead of adding a second one.
    if (!renderer) renderer = &object().addComponent<frost::MeshRenderer>();
    renderer->sharedMesh = std::move(mesh);
    renderer->materialName = material;
    renderer->color = color;
    renderer->castShadows = castShadows;
    renderer->silhouette = silhouette;
    return true;
}

}  // namespace VELKT
