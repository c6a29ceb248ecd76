/*
 * Runs the snowman pressure from timers held as absolute game times. SceneStart sets the timers,
 * and Step then raises the limits, works out the standing-still penalty and the shared speed,
 * starts or ends coordinated waves, and finally spawns at most one snowman. The order matters: the
 * spawn at the end uses the limits, penalty and wave chosen earlier in the same step. Growth is
 * written back into the level's own tunables, so their scene values are only starting points, and
 * the relief methods push some of them back.
 */
#include "game/level/WaveDirector.h"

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

// Draws a time between a fixed fraction of the interval and the whole interval, so the interval is
// the longest wait.
static float uniformInterval(float interval) {
    return Random::uniform(
        LevelManagementScript::SNOWMAN_COORDINATION_INTERVAL_MIN_MULTIPLIER * interval, interval);
}

// Height is dropped before normalising, so hills don't affect which side a point counts as lying
// on.
static Vec3 flatDirection(Vec3 from, Vec3 to) {
    Vec3 d = to - from;
    d.y = 0;
    return frost::normalized(d);
}

WaveDirector::WaveDirector()
    : _returnedPresentsToLowerCount(LevelManagementScript::RETURNED_PRESENTS_TO_LOWER_COUNT) {}

void WaveDirector::Reflect(LevelManagementScript& level, frost::Fields& f) {
    f("snowmanTemplate", level.snowmanTemplate)("snowmanSpawns", level.snowmanSpawns)(
        "snowmanMaxCount", level.snowmanMaxCount)("snowmanMinInterval", level.snowmanMinInterval)(
        "snowmanMaxCountIncreaseInterval", level.snowmanMaxCountIncreaseInterval)(
        "snowmanMaxCountIncreaseMultiplier", level.snowmanMaxCountIncreaseMultiplier)(
        "waveRespawnMultiplier", level.waveRespawnMultiplier)("snowmanIntervalDecrease",
                                                              level.snowmanIntervalDecrease)(
        "snowmanCoordinationDirections", level.snowmanCoordinationDirections)(
        "snowmanCoordinationInterval", level.snowmanCoordinationInterval)(
        "snowmanDaySpeed", level.snowmanDaySpeed)("snowmanNightSpeed", level.snowmanNightSpeed)(
        "snowmanSpeedIncrease", level.snowmanSpeedIncrease)(
        "snowmanBossInterval", level.snowmanBossInterval)("snowmanDefeatRewardRespawnLimit",
                                                          level.snowmanDefeatRewardRespawnLimit)(
        "snowmanDefeatRewardRespawnIncrease", level.snowmanDefeatRewardRespawnIncrease)(
        "snowmanBaseHealthIncrease", level.snowmanBaseHealthIncrease)(
        "snowmanBaseHealthIncreaseModify", level.snowmanBaseHealthIncreaseModify)(
        "snowmanBaseHealthIncreaseMinimum", level.snowmanBaseHealthIncreaseMinimum);
}
void WaveDirector::SceneStart(LevelManagementScript& level) {
    double t = frost::Time::time();
    auto& nav = level.scene().system<frost::Navigation>();
    // A spawn point with no mesh within the snap radius stays where the scene put it.
    for (auto& spawn : level.snowmanSpawns)
        if (spawn)
            if (frost::NavMeshHit hit; nav.samplePosition(
                    spawn->position(), LevelManagementScript::SPAWN_SNAP_RADIUS, hit))
                spawn->setPosition(hit.position);
    // The scene's starting limit becomes the floor: returned presents lower the maximum only while
    // it is above this.
    _minSnowmanCount = level.snowmanMaxCount;
    _nextSnowmanMaxCountIncreaseTime = t + level.snowmanMaxCountIncreaseInterval;
    _nextSnowmanSpawnTime =
        t + Random::uniform(level.snowmanMinInterval, 2.0f * level.snowmanMinInterval);
    _nextSnowmanCoordinationTime = t + uniformInterval(level.snowmanCoordinationInterval);
    _nextSnowmanBossTime = t + uniformInterval(level.snowmanBossInterval);
    _nextSnowmanHealthIncreaseTime = t + level.snowmanBaseHealthIncrease;
    _defeatedSnowmansToIncreaseSpawnInterval = level.snowmanDefeatRewardRespawnLimit;
    _stayingStillPunishment = 0;
}

void WaveDirector::Step(LevelManagementScript& level, double t, float dt) {
    // Rise.
    if (_nextSnowmanMaxCountIncreaseTime <= t) {
        ++level.snowmanMaxCount;
        // The next rise is timed before the interval is scaled, so a change takes effect one rise
        // later. With 60 seconds and a multiplier of 0.9, the rises come at about 60, 120 and 174
        // seconds.
        _nextSnowmanMaxCountIncreaseTime = t + level.snowmanMaxCountIncreaseInterval;
        level.snowmanMaxCountIncreaseInterval *= level.snowmanMaxCountIncreaseMultiplier;
        level.snowmanMinInterval =
            frost::clamp(level.snowmanMinInterval * level.waveRespawnMultiplier,
                         LevelManagementScript::SNOWMAN_MIN_INTERVAL,
                         LevelManagementScript::SNOWMAN_MAX_INTERVAL);
    }

    // Standing still.
    Vec3 v = level.santa ? level.santa->Velocity() : Vec3(0.0f);
    // Speeds up to 1 unit per second count as standing still, and so does a missing Santa.
    float target =
        glm::dot(v, v) <= 1.0f ? LevelManagementScript::STAYING_STILL_PUNISHMENT_MAX : 0.0f;
    // Builds up by one per second of standing and fades at the same rate, so a short stop costs
    // little.
    _stayingStillPunishment = frost::moveTowards(_stayingStillPunishment, target, dt);
    // One tenth of the penalty feeds four things: the allowed count, the health, the speed and how
    // early a spawn may come. A penalty of 20 would give 2 more snowmen, 1 more health, 2 more
    // speed and spawns 2 seconds early.
    float e = 0.1f * _stayingStillPunishment;
    int extraCount = frost::roundToInt(e);
    int extraHealth = frost::roundToInt(0.5f * e);

    // Gap shrink and speed growth.
    level.snowmanMinInterval = frost::clamp(
        level.snowmanMinInterval - dt * level.snowmanIntervalDecrease,
        LevelManagementScript::SNOWMAN_MIN_INTERVAL, LevelManagementScript::SNOWMAN_MAX_INTERVAL);
    // The multiplier grows with each finished wave, so speed rises faster the more waves have
    // passed.
    float growth = dt * level.snowmanSpeedIncrease * _snowmanSpeedIncreaseMultiplier;
    level.snowmanDaySpeed =
        frost::clamp(level.snowmanDaySpeed + growth, LevelManagementScript::SNOWMAN_MIN_SPEED,
                     LevelManagementScript::SNOWMAN_MAX_SPEED);
    level.snowmanNightSpeed =
        frost::clamp(level.snowmanNightSpeed + growth, LevelManagementScript::SNOWMAN_MIN_SPEED,
                     LevelManagementScript::SNOWMAN_MAX_SPEED);

    // Slowed, and the speed every snowman reads.
    _areSnowmansSlowedDown = level._slowSnowmunsUntil >= t;
    // Blends from night speed at time 0 to day speed at time 1. With night 4, day 2 and time 0.5
    // the blend is 3, or 1.5 while slowed. The standing-still part is added outside the halving,
    // so slowing doesn't reduce it.
    _snowmanSpeed = e + (level.snowmanNightSpeed +
                         (level.snowmanDaySpeed - level.snowmanNightSpeed) * level.TimeOfDay()) *
                            (_areSnowmansSlowedDown ? 0.5f : 1.0f);

    // Coordinated waves.
    if (_nextSnowmanCoordinationTime <= t) {
        // One timer serves both ends of a wave, and whether the optional holds a list tells which
        // end is due.
        if (_snowmanCoordinationSpawns) {
            _snowmanCoordinationSpawns.reset();
            _nextSnowmanCoordinationTime = t + uniformInterval(level.snowmanCoordinationInterval);
            // Applied after this step's speed was worked out, so it shows from the next step,
            // where the clamp also brings the values back into range.
            level.snowmanDaySpeed *=
                LevelManagementScript::SNOWMAN_COORDINATION_OVER_SPEED_MULTIPLIER;
            level.snowmanNightSpeed *=
                LevelManagementScript::SNOWMAN_COORDINATION_OVER_SPEED_MULTIPLIER;
            _snowmanSpeedIncreaseMultiplier +=
                LevelManagementScript::SNOWMAN_COORDINATION_OVER_SPEED_INCREASE_ADDITION;
        } else if (!level.snowmanCoordinationDirections.empty()) {
            auto& marker = level.snowmanCoordinationDirections[static_cast<size_t>(
                Random::range(0, static_cast<int>(level.snowmanCoordinationDirections.size())))];
            Vec3 tree = level.object().position();
            Vec3 d = marker ? flatDirection(tree, marker->position()) : frost::kForward;
            std::vector<frost::Ref<frost::Object>> wave;
            // A dot product above 0.5 keeps the spawn points within 60 degrees of the chosen
            // direction, seen from the tree. The list may come out empty and still counts as an
            // ongoing wave.
            for (auto& spawn : level.snowmanSpawns)
                if (spawn && glm::dot(flatDirection(tree, spawn->position()), d) > 0.5f)
                    wave.push_back(spawn);
            _snowmanCoordinationSpawns = std::move(wave);
            // Zero is always due, so the wave's first snowman can appear in this same step if the
            // count allows it.
            _nextSnowmanSpawnTime = 0;
            _nextSnowmanCoordinationTime =
                t +
                Random::uniform(LevelManagementScript::SNOWMAN_COORDINATION_LENGTH_MIN_MULTIPLIER *
                                    level.snowmanCoordinationInterval,
                                LevelManagementScript::SNOWMAN_COORDINATION_LENGTH_MAX_MULTIPLIER *
                                    level.snowmanCoordinationInterval);
        }
    }

    // Health growth.
    if (_nextSnowmanHealthIncreaseTime <= t) {
        // Here the interval is scaled before it is used, unlike the count rise above, and the
        // minimum stops the gaps from shrinking without end.
        level.snowmanBaseHealthIncrease =
            std::max(level.snowmanBaseHealthIncrease * level.snowmanBaseHealthIncreaseModify,
                     level.snowmanBaseHealthIncreaseMinimum);
        _nextSnowmanHealthIncreaseTime = t + level.snowmanBaseHealthIncrease;
        ++_snowmanBaseHealth;
    }

    // Spawn, at most one per step.
    if (_nextSnowmanSpawnTime <= t + e && level.SnowmanCount() < level.snowmanMaxCount + extraCount)
        SpawnSnowman(level, t, extraHealth);
}

// The early returns leave the spawn timer untouched, so a spawn that fails is tried again on the
// next step.
void WaveDirector::SpawnSnowman(LevelManagementScript& level, double t, int extraHealth) {
    const auto& candidates =
        _snowmanCoordinationSpawns ? *_snowmanCoordinationSpawns : level.snowmanSpawns;
    // A wave whose direction found no spawn point skips its spawns.
    if (candidates.empty() || !level.snowmanTemplate) return;
    auto& point =
        candidates[static_cast<size_t>(Random::range(0, static_cast<int>(candidates.size())))];
    if (!point) return;
    frost::Object& o =
        level.scene().instantiate(*level.snowmanTemplate, point->position(), point->rotation());
    SnowmanScript* snowman = o.getComponent<SnowmanScript>();
    if (!snowman) {
        level.scene().destroy(o);
        return;
    }
    // The level and the health values are set before Initialize so that it can work from them.
    snowman->christmasTree = &level;
    snowman->baseHealth = _snowmanBaseHealth + extraHealth;
    // The boss timer is looked at only during a spawn, so a boss that falls due waits for the next
    // snowman and turns that one into the boss.
    if (_nextSnowmanBossTime <= t) {
        snowman->additionalHealth = Random::integer(2, 4);
        _nextSnowmanBossTime = t + uniformInterval(level.snowmanBossInterval);
    }
    snowman->Initialize();
    _snowmans.emplace_back(snowman);
    ++_snowmenSpawned;
    float gap = Random::uniform(level.snowmanMinInterval, 2.0f * level.snowmanMinInterval);
    // Gaps are halved during a wave: with a minimum interval of 4 the wait is 4 to 8 seconds, or 2
    // to 4 in a wave.
    _nextSnowmanSpawnTime = t + (_snowmanCoordinationSpawns ? 0.5f * gap : gap);
}

void WaveDirector::RespawnRelief(LevelManagementScript& level) {
    if (--_defeatedSnowmansToIncreaseSpawnInterval <= 0) {
        _defeatedSnowmansToIncreaseSpawnInterval = level.snowmanDefeatRewardRespawnLimit;
        // Not clamped here; the next Step limits the interval to its range.
        level.snowmanMinInterval += level.snowmanDefeatRewardRespawnIncrease;
    }
}

void WaveDirector::PresentReturnRelief(LevelManagementScript& level) {
    // The counter drops on each call, even while the maximum is at its floor, and is reset only
    // when a reduction happens. Returns made at the floor therefore still count towards the next
    // one.
    if (--_returnedPresentsToLowerCount <= 0 && level.snowmanMaxCount > _minSnowmanCount) {
        _returnedPresentsToLowerCount = LevelManagementScript::RETURNED_PRESENTS_TO_LOWER_COUNT;
        level.snowmanMaxCount = std::max(level.snowmanMaxCount - 1, 3);
    }
}

void WaveDirector::SnowmanDestroyed(SnowmanScript& snowman) {
    // Also drops refs that have gone empty, so SnowmanCount doesn't keep counting them.
    std::erase_if(_snowmans,
                  [&](const frost::Ref<SnowmanScript>& s) { return s.get() == &snowman || !s; });
}

void WaveDirector::RemoveDestroyedSnowmans() {
    std::erase_if(_snowmans, [](const frost::Ref<SnowmanScript>& s) { return !s; });
}

}  // namespace VELKT
