// The level controller's start views: which composition suits the time of
// day, Santa at its spot, and the other compositions switched off.
#include "game/level/LevelManagementScript.h"

#include "engine/navigation/NavMeshAgent.h"
#include "game/camera/StartCameraCompositionScript.h"
#include "game/santa/SantaControlScript.h"

namespace VELKT {

StartCameraCompositionScript* LevelManagementScript::CurrentStartCamera() const {
    if (startCameras.empty()) return nullptr;
    for (const StartCameraComposition& entry : startCameras)
        if (entry.timeOfDay >= _timeOfDay) return entry.composition.get();
    return startCameras.back().composition.get();
}

void LevelManagementScript::SetStartSantaPosition() {
    if (_isGameStarted || !santa) return;
    StartCameraCompositionScript* composition = CurrentStartCamera();
    if (!composition || !composition->santaPosition) return;
    const frost::Object& spot = *composition->santaPosition;
    santa->object().setPositionAndRotation(spot.position(), spot.rotation());
    // An agent already on the mesh would pull Santa back to where it stood.
    if (frost::NavMeshAgent* agent = santa->navMeshAgent.get()) agent->warp(spot.position());
}

void LevelManagementScript::DisableInactiveStartCameraCompositions() {
    if (_isGameStarted) return;
    StartCameraCompositionScript* current = CurrentStartCamera();
    for (const StartCameraComposition& entry : startCameras) {
        StartCameraCompositionScript* composition = entry.composition.get();
        if (!composition) continue;
        bool active = composition == current;
        if (composition->object().activeSelf() != active) composition->object().setActive(active);
    }
}

void LevelManagementScript::DisableAllStartCameraCompositions() {
    for (const StartCameraComposition& entry : startCameras)
        if (StartCameraCompositionScript* composition = entry.composition.get())
            if (composition->object().activeSelf()) composition->object().setActive(false);
}

}  // namespace VELKT
