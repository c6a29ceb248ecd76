/*
 * Runs the registration functions of the engine and game modules one after another, at most once
 * per process, so that callers such as the GameSession constructor, prepareFreshRun and the level
 * checker can each ask for it before they load a scene.
 */
#include "app/ComponentRegistration.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/animals/AnimalComponents.h"
#include "game/art/ArtComponents.h"
#include "game/camera/CameraComponents.h"
#include "game/environment/EnvironmentComponents.h"
#include "game/level/LevelComponents.h"
#include "game/santa/SantaComponents.h"
#include "game/ui/UIRegistration.h"

namespace snowball {

void registerAllComponents() {
    static bool done = false;
    if (done) return;
    // Set before the calls below, not after them, so a nested call made during registration would
    // return at once instead of registering everything twice.
    done = true;
    frost::registerPhysicsComponents();
    frost::registerNavigationComponents();
    frost::registerRenderComponents();
    frost::registerParticleComponents();
    frost::registerAnimationComponents();
    frost::registerAudioComponents();
    frost::registerUiComponents();
    VELKT::RegisterArtComponents();
    VELKT::RegisterSantaComponents();
    VELKT::RegisterCameraComponents();
    VELKT::RegisterEnvironmentComponents();
    VELKT::RegisterLevelComponents();
    VELKT::RegisterAnimalComponents();
    VELKT::UI::RegisterUI();
}

}  // namespace snowball
