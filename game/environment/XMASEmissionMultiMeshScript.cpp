/*
 * Gives all the listed meshes the level's current colour pair on each update, through
 * XMASEmissionScript::Apply. Empty entries are skipped, and without a level the meshes keep their
 * colours.
 */
#include "game/environment/XMASEmissionMultiMeshScript.h"

#include "engine/render/MeshRenderer.h"
#include "game/environment/XMASEmissionScript.h"
#include "game/shared/LevelContext.h"

namespace VELKT {

void XMASEmissionMultiMeshScript::reflect(frost::Fields& f) {
    f("xmasMeshes", xmasMeshes);
}

void XMASEmissionMultiMeshScript::update() {
    LevelContext* tree = LevelContext::Current();
    if (!tree) return;
    for (auto& mesh : xmasMeshes)
        if (mesh) XMASEmissionScript::Apply(*mesh, tree->CurrentXMASColors());
}

}  // namespace VELKT
