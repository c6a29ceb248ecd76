/*
 * Times the arrival of pickup boxes and cookies, tracks how many are out, and decides when to show
 * hints. Scene start must shrink the intervals before SceneStartSpawns draws the first box time
 * from them, and SceneStartSlots must size the slot list before SpawnPickup will place anything.
 * Step then runs the timers, and the two collecting methods free the room that lets it spawn
 * again.
 */
#include "game/level/PickupSchedule.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/Navigation.h"
#include "game/level/LevelManagementScript.h"
#include "game/level/PresentPickupScript.h"
#include "game/santa/SantaControlScript.h"

namespace VELKT {

using frost::Random;
using frost::Vec3;

namespace {

constexpr float PICKUP_SNAP_RADIUS = 4;
constexpr float COOKIE_MIN_SPAWN_TIME = 30;
constexpr float PICKUP_SANTA_CLEARANCE_SQR = 36;  // boxes appear more than 6 units from Santa
constexpr float HINT_DELAY = 30;
constexpr float MOVE_HINT_PUNISHMENT = 10;

// Returns a point in time, not a duration: the given time plus a random wait.
double cookieGap(double t) {
    return t + Random::uniform(COOKIE_MIN_SPAWN_TIME, LevelManagementScript::COOKIE_SPAWN_TIME);
}

}  // namespace

// Scene start.

void PickupSchedule::Reflect(LevelManagementScript& level, frost::Fields& f) {
    f("pickupTemplates", level.pickupTemplates)("pickupSpawns", level.pickupSpawns)(
        "pickupMaxCount", level.pickupMaxCount)("pickupMinInterval", level.pickupMinInterval)(
        "pickupMaxInterval", level.pickupMaxInterval)("pickupCoordinationDeltaDecreaser",
                                                      level.pickupCoordinationDeltaDecreaser)(
        "cookieTemplate", level.cookieTemplate)("cookieSpawnRange", level.cookieSpawnRange);
}
// Scales the level's own fields in place, so each call compounds. With a factor of 0.8, an
// interval of 10 becomes 8 at scene start and 6.4 at game start.
void PickupSchedule::SceneStartIntervals(LevelManagementScript& level) {
    float factor = LevelManagementScript::ModificationUpgrades->PickupInterval() *
                   LevelManagementScript::INCREASED_PICKUP_MULTIPLIER;
    level.pickupMinInterval *= factor;
    level.pickupMaxInterval *= factor;
}

void PickupSchedule::SceneStartSpawns(LevelManagementScript& level, double t) {
    auto& nav = level.scene().system<frost::Navigation>();
    // A spawn point with no mesh in reach stays where it was placed; the others end up one unit
    // above the mesh.
    for (auto& spawn : level.pickupSpawns)
        if (spawn)
            if (frost::NavMeshHit hit;
                nav.samplePosition(spawn->position(), PICKUP_SNAP_RADIUS, hit))
                spawn->setPosition(hit.position + frost::kUp);
    _nextPickupSpawnTime = t + Random::uniform(level.pickupMinInterval, level.pickupMaxInterval);
}

void PickupSchedule::SceneStartSlots(LevelManagementScript& level, double t) {
    // Slot i belongs to pickupSpawns[i], and an empty reference means the point is free.
    _pickups.assign(level.pickupSpawns.size(), {});
    _pickupCount = 0;
    _nextCookieSpawnTime = cookieGap(t);
    _cookiePickups = 0;
    _currentCookiesOnMap = 0;
}

// At game start the intervals shrink once more, on top of the scene start's.
void PickupSchedule::GameStartIntervals(LevelManagementScript& level) {
    SceneStartIntervals(level);
}

// Each physics step of a going game with presents left.

void PickupSchedule::Step(LevelManagementScript& level, double t, float dt) {
    if (_currentCookiesOnMap < LevelManagementScript::MAX_COOKIES) {
        if (_nextCookieSpawnTime <= t) SpawnCookie(level, t);
    } else {
        // A full map holds the timer off, so the next cookie comes a gap after a cookie is eaten.
        _nextCookieSpawnTime = cookieGap(t);
    }

    // Brings the due time closer on top of the normal passing of time: with a value of 1, the wait
    // runs out twice as fast during a wave.
    if (level.OngoingSnowmanCoordination())
        _nextPickupSpawnTime -= dt * level.pickupCoordinationDeltaDecreaser;
    // Unlike the cookie timer, this one isn't held off by a full map, so an overdue box appears on
    // the first step after room is made.
    if (_nextPickupSpawnTime <= t && _pickupCount < level.pickupMaxCount) SpawnPickup(level, t);

    // Time counts only while the map is full of boxes and the player has collected at most one.
    if (level._statistics.pickedUpPickups > 1 || _pickupCount < level.pickupMaxCount)
        _pickupsHintTimer = 0;
    else
        _pickupsHintTimer += dt;
    // This timer isn't reset; the hint disappears once a present has been taken to the tree.
    if (level._presentPile.PresentWasDropped()) _presentsHintTimer += dt;

    _moveHintShown = level.StayingStillPunishment() > MOVE_HINT_PUNISHMENT;
    _pickupsHintShown = _pickupsHintTimer > HINT_DELAY;
    _presentsHintShown =
        _presentsHintTimer > HINT_DELAY && level._statistics.presentsTakenToTree == 0;
}

void PickupSchedule::SpawnCookie(LevelManagementScript& level, double t) {
    // Moved on before anything can fail, so a missing template costs a whole gap instead of a
    // retry on every step.
    _nextCookieSpawnTime = cookieGap(t);
    frost::Vec2 u = Random::insideUnitCircle();
    // The point in the unit circle is stretched to the spawn range around the tree, then moved
    // onto the navigation mesh.
    Vec3 p = level.object().position() +
             Vec3(u.x * level.cookieSpawnRange, 0, u.y * level.cookieSpawnRange);
    Vec3 q = level.FindNearestOnNavmeshTowardsTree(p);
    if (!level.cookieTemplate) return;
    level.scene().instantiate(*level.cookieTemplate, q + frost::kUp, frost::Quat(1, 0, 0, 0));
    ++_currentCookiesOnMap;
}

// Draws spawn points at random, with repeats, as many times as there are slots. Occupied points
// and those near Santa use up a draw, so it can fail even with a free point left. The timer then
// stays due and the next Step tries again.
void PickupSchedule::SpawnPickup(LevelManagementScript& level, double t) {
    int slots = static_cast<int>(level.pickupSpawns.size());
    if (level.pickupTemplates.empty() || static_cast<int>(_pickups.size()) != slots) return;
    for (int attempt = 0; attempt < slots; ++attempt) {
        auto i = static_cast<size_t>(Random::range(0, slots));
        frost::Object* spawn = level.pickupSpawns[i].get();
        if (_pickups[i] || !spawn) continue;
        if (level.santa) {
            // Squared distance avoids a root. Offsets of 4 and 4 give 32 and are refused, while 5
            // and 4 give 41 and pass.
            Vec3 d = spawn->position() - level.santa->object().position();
            if (glm::dot(d, d) <= PICKUP_SANTA_CLEARANCE_SQR) continue;
        }
        auto& choice = level.pickupTemplates[static_cast<size_t>(
            Random::range(0, static_cast<int>(level.pickupTemplates.size())))];
        if (!choice) return;
        frost::Object& o =
            level.scene().instantiate(*choice, spawn->position(), frost::Quat(1, 0, 0, 0));
        auto* box = o.getComponent<PresentPickupScript>();
        if (!box) {
            level.scene().destroy(o);
            return;
        }
        box->christmasTree = &level;
        _pickups[i] = box;
        ++_pickupCount;
        // Set only once a box is really in place.
        _nextPickupSpawnTime =
            t + Random::uniform(level.pickupMinInterval, level.pickupMaxInterval);
        return;
    }
}

// Collecting.

void PickupSchedule::PickupPickedUp(LevelManagementScript& level, PresentPickupScript& pickup) {
    _pickupsHintTimer = 0;
    ++level._statistics.pickedUpPickups;
    // The score depends on finding the box in its slot. Clearing the slot means a second report of
    // the same box earns nothing and can't lower the count twice.
    for (auto& slot : _pickups)
        if (slot.get() == &pickup) {
            slot.reset();
            --_pickupCount;
            level.AddScore(LevelManagementScript::PICKUP_SCORE);
            return;
        }
}

// The first counter is the running total; the second frees room, which lets Step start the cookie
// timer again.
void PickupSchedule::CookiePickiedUp() {
    ++_cookiePickups;
    --_currentCookiesOnMap;
}

}  // namespace VELKT
