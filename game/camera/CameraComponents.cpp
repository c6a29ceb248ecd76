/*
 * Registers the engine's render, audio and UI components, then the two camera behaviours, each
 * under a string equal to its class name. Renaming a class leaves its string unchanged.
 */
#include "game/camera/CameraComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentType.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/camera/GameCameraScript.h"
#include "game/camera/StartCameraCompositionScript.h"

namespace VELKT {

void RegisterCameraComponents() {
    frost::registerRenderComponents();
    frost::registerAudioComponents();
    frost::registerUiComponents();
    frost::registerComponent<GameCameraScript>("GameCameraScript");
    frost::registerComponent<StartCameraCompositionScript>("StartCameraCompositionScript");
}

}  // namespace VELKT
