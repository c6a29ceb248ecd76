// Pickup boxes and cookies: when and where they appear, what collecting them
// settles, and the hint captions for a player who seems stuck. It reads the
// level's pickup tunables (the scene's fields on LevelManagementScript).
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

#include <vector>

namespace VELKT {

class LevelManagementScript;
class PresentPickupScript;

class PickupSchedule {
  public:
    // The scene fields of this duty.
    static void Reflect(LevelManagementScript& level, frost::Fields& f);

    // Scene start, in the controller's order: the intervals shrink by the
    // upgrades, then the spawn points snap to the navigation mesh, then the slots.
    void SceneStartIntervals(LevelManagementScript& level);
    void SceneStartSpawns(LevelManagementScript& level, double t);
    void SceneStartSlots(LevelManagementScript& level, double t);
    // At game start the intervals shrink once more, on top of the scene start's.
    void GameStartIntervals(LevelManagementScript& level);
    // One physics step of a going game with presents left.
    void Step(LevelManagementScript& level, double t, float dt);

    void PickupPickedUp(LevelManagementScript& level, PresentPickupScript& pickup);
    void CookiePickiedUp();

    int CookiePickups() const { return _cookiePickups; }
    int PickupCount() const { return _pickupCount; }
    const std::vector<frost::Ref<PresentPickupScript>>& Pickups() const { return _pickups; }
    int CookiesOnMap() const { return _currentCookiesOnMap; }
    double NextPickupSpawnTime() const { return _nextPickupSpawnTime; }
    double NextCookieSpawnTime() const { return _nextCookieSpawnTime; }
    float PickupsHintTimer() const { return _pickupsHintTimer; }
    float PresentsHintTimer() const { return _presentsHintTimer; }
    bool MoveHintShown() const { return _moveHintShown; }
    bool PickupsHintShown() const { return _pickupsHintShown; }
    bool PresentsHintShown() const { return _presentsHintShown; }

  private:
    void SpawnCookie(LevelManagementScript& level, double t);
    void SpawnPickup(LevelManagementScript& level, double t);

    std::vector<frost::Ref<PresentPickupScript>> _pickups;  // one slot per spawn point
    int _pickupCount = 0;
    double _nextPickupSpawnTime = 0;
    int _currentCookiesOnMap = 0;
    double _nextCookieSpawnTime = 0;
    int _cookiePickups = 0;
    float _pickupsHintTimer = 0, _presentsHintTimer = 0;
    bool _moveHintShown = false, _pickupsHintShown = false, _presentsHintShown = false;
};

}  // namespace VELKT
