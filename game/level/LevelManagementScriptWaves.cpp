// The wave director: when, where and how strong snowmen appear.
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/Navigation.h"
#include "game/level/LevelManagementScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/snowmen/SnowmanScript.h"

namespace VELKT {

using frost::Random;
using frost::Vec3;

// Returns a random wait whose upper end is the given interval and whose lower end is a fixed
// fraction of it, so a configured interval is the longest possible wait.
static float uniformInterval(float interval) {
    return Random::uniform(LevelManagementScript::SNOWMAN_COORDINATION_INTERVAL_MIN_MULTIPLIER * interval, interval);
}

// Height is dropped before normalizing, so a spawn point above or below the tree is judged by its
// compass direction alone.
static Vec3 flatDirection(Vec3 from, Vec3 to) {
    Vec3 d = to - from;
    d.y = 0;
    return frost::normalized(d);
}

void LevelManagementScript::WaveSceneStart() {
    double t = frost::Time::time();
    auto& nav = scene().system<frost::Navigation>();
    for (auto& spawn : snowmanSpawns)
        if (spawn)
            if (frost::NavMeshHit hit; nav.samplePosition(spawn->position(), SPAWN_SNAP_RADIUS, hit))
                spawn->setPosition(hit.position);
    // Remembers the cap before it grows; PresentReturnRelief never starts lowering it from this
    // value or below.
    _minSnowmanCount = snowmanMaxCount;
    _nextSnowmanMaxCountIncreaseTime = t + snowmanMaxCountIncreaseInterval;
    _nextSnowmanSpawnTime = t + Random::uniform(snowmanMinInterval, 2.0f * snowmanMinInterval);
    _nextSnowmanCoordinationTime = t + uniformInterval(snowmanCoordinationInterval);
    _nextSnowmanBossTime = t + uniformInterval(snowmanBossInterval);
    // snowmanBaseHealthIncrease is a wait in seconds, not an amount of health: each time it runs
    // out, WaveStep adds one point.
    _nextSnowmanHealthIncreaseTime = t + snowmanBaseHealthIncrease;
    _defeatedSnowmansToIncreaseSpawnInterval = snowmanDefeatRewardRespawnLimit;
    _stayingStillPunishment = 0;
}

void LevelManagementScript::WaveStep(double t, float dt) {
    // Rise.
    if (_nextSnowmanMaxCountIncreaseTime <= t) {
        ++snowmanMaxCount;
        // Scheduled before the interval is scaled, so the multiplier first shows one round later.
        // With 60 seconds and a multiplier of 0.9, the next rise comes after 60 seconds and the
        // one after it 54 seconds later.
        _nextSnowmanMaxCountIncreaseTime = t + snowmanMaxCountIncreaseInterval;
        snowmanMaxCountIncreaseInterval *= snowmanMaxCountIncreaseMultiplier;
        snowmanMinInterval = frost::clamp(snowmanMinInterval * waveRespawnMultiplier, SNOWMAN_MIN_INTERVAL,
                                          SNOWMAN_MAX_INTERVAL);
    }

    // Standing still.
    Vec3 v = santa ? santa->Velocity() : Vec3(0.0f);
    // Speed is compared squared, so one unit per second or less counts as standing still, and so
    // does a missing Santa. The punishment then climbs or falls by one per second.
    float target = glm::dot(v, v) <= 1.0f ? STAYING_STILL_PUNISHMENT_MAX : 0.0f;
    _stayingStillPunishment = frost::moveTowards(_stayingStillPunishment, target, dt);
    // One value drives four penalties. A punishment of 20 gives e = 2: two extra snowmen allowed,
    // one extra health, spawns due two seconds early and two units of extra speed.
    float e = 0.1f * _stayingStillPunishment;
    int extraCount = frost::roundToInt(e);
    int extraHealth = frost::roundToInt(0.5f * e);

    // Gap shrink and speed growth.
    snowmanMinInterval =
        frost::clamp(snowmanMinInterval - dt * snowmanIntervalDecrease, SNOWMAN_MIN_INTERVAL, SNOWMAN_MAX_INTERVAL);
    // Day and night speeds grow by the same amount, and each finished wave raises the multiplier,
    // so growth quickens over a long game.
    float growth = dt * snowmanSpeedIncrease * _snowmanSpeedIncreaseMultiplier;
    snowmanDaySpeed = frost::clamp(snowmanDaySpeed + growth, SNOWMAN_MIN_SPEED, SNOWMAN_MAX_SPEED);
    snowmanNightSpeed = frost::clamp(snowmanNightSpeed + growth, SNOWMAN_MIN_SPEED, SNOWMAN_MAX_SPEED);

    // Slowed, and the speed every snowman reads.
    _areSnowmansSlowedDown = _slowSnowmunsUntil >= t;
    // _timeOfDay blends from night speed at 0 to day speed at 1. The slowdown halves only that
    // blend, not e: night 4, day 2, time 0.5 and e = 2 give 3 normally plus 2, or 1.5 plus 2 when
    // slowed.
    _snowmanSpeed = e + (snowmanNightSpeed + (snowmanDaySpeed - snowmanNightSpeed) * _timeOfDay) *
                            (_areSnowmansSlowedDown ? 0.5f : 1.0f);

    // Coordinated waves.
    if (_nextSnowmanCoordinationTime <= t) {
        // Whether the optional holds a value is the wave state, and one timer serves both ends: it
        // runs out either to finish the current wave or to start a new one.
        if (_snowmanCoordinationSpawns) {
            _snowmanCoordinationSpawns.reset();
            _nextSnowmanCoordinationTime = t + uniformInterval(snowmanCoordinationInterval);
            // The speed for this step is already computed above, so the change is first felt in
            // the next step, after the clamps there have brought it back into range.
            snowmanDaySpeed *= SNOWMAN_COORDINATION_OVER_SPEED_MULTIPLIER;
            snowmanNightSpeed *= SNOWMAN_COORDINATION_OVER_SPEED_MULTIPLIER;
            _snowmanSpeedIncreaseMultiplier += SNOWMAN_COORDINATION_OVER_SPEED_INCREASE_ADDITION;
        } else if (!snowmanCoordinationDirections.empty()) {
            auto& marker = snowmanCoordinationDirections[static_cast<size_t>(
                Random::range(0, static_cast<int>(snowmanCoordinationDirections.size())))];
            Vec3 tree = object().position();
            Vec3 d = marker ? flatDirection(tree, marker->position()) : frost::kForward;
            std::vector<frost::Ref<frost::Object>> wave;
            // A dot product above 0.5 keeps the spawn points within 60 degrees to either side of
            // the chosen direction.
            for (auto& spawn : snowmanSpawns)
                if (spawn && glm::dot(flatDirection(tree, spawn->position()), d) > 0.5f) wave.push_back(spawn);
            // Set even when no spawn point matched, so the wave still runs for its full length and
            // ends through the same timer.
            _snowmanCoordinationSpawns = std::move(wave);
            // Makes a spawn due at once, so the wave can open in this very step if the count is
            // below the cap.
            _nextSnowmanSpawnTime = 0;
            _nextSnowmanCoordinationTime =
                t + Random::uniform(SNOWMAN_COORDINATION_LENGTH_MIN_MULTIPLIER * snowmanCoordinationInterval,
                                    SNOWMAN_COORDINATION_LENGTH_MAX_MULTIPLIER * snowmanCoordinationInterval);
        }
    }

    // Health growth.
    if (_nextSnowmanHealthIncreaseTime <= t) {
        // Unlike the cap timer above, the interval is scaled before it is used: 30 seconds with a
        // factor of 0.9 schedules the next point 27 seconds from now. The minimum stops the waits
        // from shrinking towards zero.
        snowmanBaseHealthIncrease =
            std::max(snowmanBaseHealthIncrease * snowmanBaseHealthIncreaseModify, snowmanBaseHealthIncreaseMinimum);
        _nextSnowmanHealthIncreaseTime = t + snowmanBaseHealthIncrease;
        ++_snowmanBaseHealth;
    }

    // Spawn, at most one per step.
    if (_nextSnowmanSpawnTime <= t + e && SnowmanCount() < snowmanMaxCount + extraCount) SpawnSnowman(t, extraHealth);
}

// Expects the caller to have checked the timer and the cap. The early returns leave
// _nextSnowmanSpawnTime alone, so WaveStep tries again on its next step.
void LevelManagementScript::SpawnSnowman(double t, int extraHealth) {
    const auto& candidates = _snowmanCoordinationSpawns ? *_snowmanCoordinationSpawns : snowmanSpawns;
    // A wave whose direction found no spawn point skips its spawns.
    if (candidates.empty() || !snowmanTemplate) return;
    auto& point = candidates[static_cast<size_t>(Random::range(0, static_cast<int>(candidates.size())))];
    if (!point) return;
    frost::Object& o = scene().instantiate(*snowmanTemplate, point->position(), point->rotation());
    SnowmanScript* snowman = o.getComponent<SnowmanScript>();
    // An instance without the script could not be counted against the cap, so it is removed again.
    if (!snowman) {
        scene().destroy(o);
        return;
    }
    // The tree, the base health and any boss bonus are all set before Initialize runs, so it can
    // rely on them.
    snowman->christmasTree = this;
    snowman->baseHealth = _snowmanBaseHealth + extraHealth;
    // A due boss waits for the next successful spawn, and its timer restarts only then, so a full
    // map delays a boss but doesn't lose it.
    if (_nextSnowmanBossTime <= t) {
        snowman->additionalHealth = Random::integer(2, 4);
        _nextSnowmanBossTime = t + uniformInterval(snowmanBossInterval);
    }
    snowman->Initialize();
    _snowmans.emplace_back(snowman);
    ++_snowmenSpawned;
    // With a minimum of 2 seconds the gap is 2 to 4 seconds, or 1 to 2 seconds during a wave.
    float gap = Random::uniform(snowmanMinInterval, 2.0f * snowmanMinInterval);
    _nextSnowmanSpawnTime = t + (_snowmanCoordinationSpawns ? 0.5f * gap : gap);
}

// Each full countdown lengthens the spawn gap once. The upper limit is not applied here but by the
// clamp in the next WaveStep.
void LevelManagementScript::RespawnRelief() {
    if (--_defeatedSnowmansToIncreaseSpawnInterval <= 0) {
        _defeatedSnowmansToIncreaseSpawnInterval = snowmanDefeatRewardRespawnLimit;
        snowmanMinInterval += snowmanDefeatRewardRespawnIncrease;
    }
}

void LevelManagementScript::PresentReturnRelief() {
    // The countdown runs even while the cap is at its starting value, and is reset only when the
    // cap is lowered. A relief earned early is therefore granted on the first return after the cap
    // has risen.
    if (--_returnedPresentsToLowerCount <= 0 && snowmanMaxCount > _minSnowmanCount) {
        _returnedPresentsToLowerCount = RETURNED_PRESENTS_TO_LOWER_COUNT;
        snowmanMaxCount = std::max(snowmanMaxCount - 1, 3);
    }
}

// Matches by address, and sweeps out references that have already gone empty in the same pass.
void LevelManagementScript::SnowmanDestroyed(SnowmanScript& snowman) {
    std::erase_if(_snowmans, [&](const frost::Ref<SnowmanScript>& s) { return s.get() == &snowman || !s; });
}

void LevelManagementScript::RemoveDestroyedSnowmans() {
    std::erase_if(_snowmans, [](const frost::Ref<SnowmanScript>& s) { return !s; });
}

}  // namespace VELKT
