/*
 * Picks the mesh a renderer draws, looking the name up afresh on each call, and names its fields
 * for reflection.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshLibrary.h"

namespace frost {

MeshHandle MeshRenderer::mesh() const {
    if (sharedMesh) return sharedMesh;
    return meshName.empty() ? nullptr : MeshLibrary::find(meshName);
}

void MeshRenderer::reflect(Fields& f) {
    f("meshName", meshName)("materialName", materialName)("color", color);
    f("castShadows", castShadows)("receiveShadows", receiveShadows)("silhouette", silhouette);
}

}  // namespace frost
