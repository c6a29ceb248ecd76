/*
 * Draws one tint on start, writes it to the renderer's SkinColor property and destroys the
 * component, so the colour is set once. Without a wired renderer it searches the object and its
 * children; with no renderer or an empty list nothing is written.
 */
#include "game/animals/AnimalSkinColorScript.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/animals/AnimalSupport.h"

namespace VELKT::Animals {

void AnimalSkinColorScript::reflect(frost::Fields& f) {
    f("meshRenderer", meshRenderer)("colors", colors)("canLerp", canLerp);
}

frost::Color AnimalSkinColorScript::Pick(const std::vector<frost::Color>& colors, bool canLerp) {
    int n = static_cast<int>(colors.size());
    if (n == 0) return frost::Color::white();
    if (canLerp && n >= 2) {
        // The upper bound is excluded, so i + 1 stays inside the list: three colours give i = 0 or
        // 1.
        size_t i = static_cast<size_t>(Cosmetic::Range(0, n - 1));
        float t = Cosmetic::Value();
        return frost::Color(glm::mix(colors[i].vec(), colors[i + 1].vec(), t));
    }
    return colors[static_cast<size_t>(Cosmetic::Range(0, n))];
}

void AnimalSkinColorScript::start() {
    frost::MeshRenderer* renderer = meshRenderer.get();
    if (!renderer) renderer = object().getComponentInChildren<frost::MeshRenderer>();
    if (renderer && !colors.empty())
        renderer->properties.setColor("SkinColor", Pick(colors, canLerp));
    scene().destroy(*this);
}

}  // namespace VELKT::Animals
