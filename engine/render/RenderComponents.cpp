/*
 * Registers the component types under the names scene files use; call it before loading a scene
 * that holds them, and keep the names stable.
 */
#include "engine/render/RenderComponents.h"

namespace frost {

void registerRenderComponents() {
    registerComponent<Camera>("Camera");
    registerComponent<Light>("Light");
    registerComponent<MeshRenderer>("MeshRenderer");
    registerComponent<FogVolume>("FogVolume");
    registerComponent<FogLight>("FogLight");
    registerComponent<PostProcessVolume>("PostProcessVolume");
    registerComponent<ReflectionProbe>("ReflectionProbe");
}

}  // namespace frost
