// The wave director: when, where and how strong snowmen appear. Standing
// still draws more and tougher snowmen; coordinated waves come from one side;
// defeats and returned presents ease the pressure. It reads and grows the
// level's wave tunables (the scene's fields on LevelManagementScript).
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <optional>
#include <vector>

namespace VELKT {

class LevelManagementScript;
class SnowmanScript;

class WaveDirector {
  public:
    // The scene fields of this duty.
    static void Reflect(LevelManagementScript& level, frost::Fields& f);

    WaveDirector();

    // Scene start: spawn points snapped to the navigation mesh, first timers.
    void SceneStart(LevelManagementScript& level);
    // One physics step of a going game with presents left.
    void Step(LevelManagementScript& level, double t, float dt);
    // Every so many defeats the gaps between snowmen grow a little.
    void RespawnRelief(LevelManagementScript& level);
    // Every so many presents brought back one snowman fewer may be out.
    void PresentReturnRelief(LevelManagementScript& level);
    void SnowmanDestroyed(SnowmanScript& snowman);
    void RemoveDestroyedSnowmans();

    const std::vector<frost::Ref<SnowmanScript>>& Snowmans() const { return _snowmans; }
    int SnowmanCount() const { return static_cast<int>(_snowmans.size()); }
    float SnowmanSpeed() const { return _snowmanSpeed; }
    bool AreSnowmansSlowedDown() const { return _areSnowmansSlowedDown; }
    float StayingStillPunishment() const { return _stayingStillPunishment; }
    bool OngoingSnowmanCoordination() const { return _snowmanCoordinationSpawns.has_value(); }
    int SnowmanBaseHealth() const { return _snowmanBaseHealth; }
    int SnowmenSpawned() const { return _snowmenSpawned; }
    int SnowmenEscaped() const { return _snowmenEscaped; }
    void SnowmanEscaped() { ++_snowmenEscaped; }

  private:
    void SpawnSnowman(LevelManagementScript& level, double t, int extraHealth);

    std::vector<frost::Ref<SnowmanScript>> _snowmans;
    int _minSnowmanCount = 3;
    int _snowmanBaseHealth = 3;
    int _defeatedSnowmansToIncreaseSpawnInterval = 50;
    int _returnedPresentsToLowerCount;
    double _nextSnowmanMaxCountIncreaseTime = 0, _nextSnowmanSpawnTime = 0,
           _nextSnowmanCoordinationTime = 0, _nextSnowmanBossTime = 0,
           _nextSnowmanHealthIncreaseTime = 0;
    float _snowmanSpeedIncreaseMultiplier = 1;
    std::optional<std::vector<frost::Ref<frost::Object>>> _snowmanCoordinationSpawns;
    float _stayingStillPunishment = 0;
    float _snowmanSpeed = 0;
    bool _areSnowmansSlowedDown = false;
    int _snowmenSpawned = 0;
    int _snowmenEscaped = 0;
};

}  // namespace VELKT
