/*
 * Fetches a scene's settings through its system lookup.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Scene.h"

namespace frost {

RenderSettings& RenderSettings::of(Scene& scene) {
    return scene.system<RenderSettings>();
}

}  // namespace frost
