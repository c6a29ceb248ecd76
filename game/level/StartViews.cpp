/*
 * Picks one start composition from the level's list by time of day, and uses that same choice both
 * to place Santa and to decide which composition is active. Placing and switching do nothing once
 * the game has started, while switching all of them off works at any time.
 */
#include "game/level/StartViews.h"

#include "engine/navigation/NavMeshAgent.h"
#include "game/camera/GameCameraScript.h"
#include "game/camera/StartCameraCompositionScript.h"
#include "game/level/LevelManagementScript.h"
#include "game/santa/SantaControlScript.h"

namespace VELKT {

void StartViews::Reflect(LevelManagementScript& level, frost::Fields& f) {
    f("gameCamera", level.gameCamera)("startCameras", level.startCameras);
}

StartCameraCompositionScript* StartViews::CurrentStartCamera(
    const LevelManagementScript& level) const {
    if (level.startCameras.empty()) return nullptr;
    // The first limit not below the current time wins, which needs the list in ascending order.
    // With limits 0.3 and 0.7, time 0.5 picks the second entry, and 0.9 falls through to the last.
    for (const StartCameraComposition& entry : level.startCameras)
        if (entry.timeOfDay >= level.TimeOfDay()) return entry.composition.get();
    return level.startCameras.back().composition.get();
}

void StartViews::SetStartSantaPosition(LevelManagementScript& level) {
    if (level.IsGameStarted() || !level.santa) return;
    StartCameraCompositionScript* composition = CurrentStartCamera(level);
    if (!composition || !composition->santaPosition) return;
    const frost::Object& spot = *composition->santaPosition;
    level.santa->object().setPositionAndRotation(spot.position(), spot.rotation());
    // An agent already on the mesh would pull Santa back to where it stood.
    if (frost::NavMeshAgent* agent = level.santa->navMeshAgent.get()) agent->warp(spot.position());
}

void StartViews::DisableInactiveStartCameraCompositions(LevelManagementScript& level) {
    if (level.IsGameStarted()) return;
    StartCameraCompositionScript* current = CurrentStartCamera(level);
    for (const StartCameraComposition& entry : level.startCameras) {
        StartCameraCompositionScript* composition = entry.composition.get();
        if (!composition) continue;
        // Compared by composition and not by entry, so one shared by several entries stays on. The
        // current one is also switched on here if it was off.
        bool active = composition == current;
        if (composition->object().activeSelf() != active) composition->object().setActive(active);
    }
}

void StartViews::DisableAllStartCameraCompositions(LevelManagementScript& level) {
    for (const StartCameraComposition& entry : level.startCameras)
        if (StartCameraCompositionScript* composition = entry.composition.get())
            if (composition->object().activeSelf()) composition->object().setActive(false);
}

}  // namespace VELKT
