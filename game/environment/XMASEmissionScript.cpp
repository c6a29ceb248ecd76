/*
 * Copies the level's current colour pair to one mesh on each update, or leaves it alone when there
 * is no level or mesh. Apply is shared with XMASEmissionMultiMeshScript, so both write the same
 * properties.
 */
#include "game/environment/XMASEmissionScript.h"

#include "engine/render/MeshRenderer.h"
#include "game/shared/LevelContext.h"

namespace VELKT {

void XMASEmissionScript::reflect(frost::Fields& f) {
    f("xmasMesh", xmasMesh);
}

void XMASEmissionScript::Apply(frost::MeshRenderer& renderer, const XMASColors& colors) {
    renderer.properties.setColor("XMASColor1", colors.colorA);
    renderer.properties.setColor("XMASColor2", colors.colorB);
}

void XMASEmissionScript::update() {
    LevelContext* tree = LevelContext::Current();
    if (tree && xmasMesh) Apply(*xmasMesh, tree->CurrentXMASColors());
}

}  // namespace VELKT
