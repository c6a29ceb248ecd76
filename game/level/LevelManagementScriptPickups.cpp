// Pickup boxes and cookies: when and where they appear, what collecting them
// settles, and the hint captions for a player who seems stuck. Also the two
// controls the controller passes on to Santa.
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/Navigation.h"
#include "engine/render/Camera.h"
#include "game/level/LevelManagementScript.h"
#include "game/level/PresentPickupScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/santa/VectorHelpers.h"

namespace VELKT {

using frost::Random;
using frost::Vec3;

namespace {

constexpr float PICKUP_SNAP_RADIUS = 4;
constexpr float COOKIE_MIN_SPAWN_TIME = 30;
constexpr float PICKUP_SANTA_CLEARANCE_SQR = 36;  // boxes appear more than 6 units from Santa
constexpr float HINT_DELAY = 30;
constexpr float MOVE_HINT_PUNISHMENT = 10;

double cookieGap(double t) { return t + Random::uniform(COOKIE_MIN_SPAWN_TIME, LevelManagementScript::COOKIE_SPAWN_TIME); }

}  // namespace

// Scene start.

void LevelManagementScript::PickupsSceneStartIntervals() {
    float factor = ModificationUpgrades->PickupInterval() * INCREASED_PICKUP_MULTIPLIER;
    pickupMinInterval *= factor;
    pickupMaxInterval *= factor;
}

void LevelManagementScript::PickupsSceneStartSpawns(double t) {
    auto& nav = scene().system<frost::Navigation>();
    for (auto& spawn : pickupSpawns)
        if (spawn)
            if (frost::NavMeshHit hit; nav.samplePosition(spawn->position(), PICKUP_SNAP_RADIUS, hit))
                spawn->setPosition(hit.position + frost::kUp);
    _nextPickupSpawnTime = t + Random::uniform(pickupMinInterval, pickupMaxInterval);
}

void LevelManagementScript::PickupsSceneStartSlots(double t) {
    _pickups.assign(pickupSpawns.size(), {});
    _pickupCount = 0;
    _nextCookieSpawnTime = cookieGap(t);
    _cookiePickups = 0;
    _currentCookiesOnMap = 0;
}

// At game start the intervals shrink once more, on top of the scene start's.
void LevelManagementScript::PickupsIntervalsForGame() { PickupsSceneStartIntervals(); }

// Each physics step of a going game with presents left.

void LevelManagementScript::PickupsStep(double t, float dt) {
    if (_currentCookiesOnMap < MAX_COOKIES) {
        if (_nextCookieSpawnTime <= t) SpawnCookie(t);
    } else {
        // A full map holds the timer off, so the next cookie comes a gap after a cookie is eaten.
        _nextCookieSpawnTime = cookieGap(t);
    }

    if (OngoingSnowmanCoordination()) _nextPickupSpawnTime -= dt * pickupCoordinationDeltaDecreaser;
    if (_nextPickupSpawnTime <= t && _pickupCount < pickupMaxCount) SpawnPickup(t);

    if (_statistics.pickedUpPickups > 1 || _pickupCount < pickupMaxCount)
        _pickupsHintTimer = 0;
    else
        _pickupsHintTimer += dt;
    if (_presentWasDropped) _presentsHintTimer += dt;

    _moveHintShown = _stayingStillPunishment > MOVE_HINT_PUNISHMENT;
    _pickupsHintShown = _pickupsHintTimer > HINT_DELAY;
    _presentsHintShown = _presentsHintTimer > HINT_DELAY && _statistics.presentsTakenToTree == 0;
}

void LevelManagementScript::SpawnCookie(double t) {
    _nextCookieSpawnTime = cookieGap(t);
    frost::Vec2 u = Random::insideUnitCircle();
    Vec3 p = object().position() + Vec3(u.x * cookieSpawnRange, 0, u.y * cookieSpawnRange);
    Vec3 q = FindNearestOnNavmeshTowardsTree(p);
    if (!cookieTemplate) return;
    scene().instantiate(*cookieTemplate, q + frost::kUp, frost::Quat(1, 0, 0, 0));
    ++_currentCookiesOnMap;
}

void LevelManagementScript::SpawnPickup(double t) {
    int slots = static_cast<int>(pickupSpawns.size());
    if (pickupTemplates.empty() || static_cast<int>(_pickups.size()) != slots) return;
    for (int attempt = 0; attempt < slots; ++attempt) {
        auto i = static_cast<size_t>(Random::range(0, slots));
        frost::Object* spawn = pickupSpawns[i].get();
        if (_pickups[i] || !spawn) continue;
        if (santa) {
            Vec3 d = spawn->position() - santa->object().position();
            if (glm::dot(d, d) <= PICKUP_SANTA_CLEARANCE_SQR) continue;
        }
        auto& choice = pickupTemplates[static_cast<size_t>(Random::range(0, static_cast<int>(pickupTemplates.size())))];
        if (!choice) return;
        frost::Object& o = scene().instantiate(*choice, spawn->position(), frost::Quat(1, 0, 0, 0));
        auto* box = o.getComponent<PresentPickupScript>();
        if (!box) {
            scene().destroy(o);
            return;
        }
        box->christmasTree = this;
        _pickups[i] = box;
        ++_pickupCount;
        _nextPickupSpawnTime = t + Random::uniform(pickupMinInterval, pickupMaxInterval);
        return;
    }
}

// Collecting.

void LevelManagementScript::PickupPickedUp(PresentPickupScript& pickup) {
    _pickupsHintTimer = 0;
    ++_statistics.pickedUpPickups;
    for (auto& slot : _pickups)
        if (slot.get() == &pickup) {
            slot.reset();
            --_pickupCount;
            AddScore(PICKUP_SCORE);
            return;
        }
}

void LevelManagementScript::CookiePickiedUp() {
    ++_cookiePickups;
    --_currentCookiesOnMap;
}

// The overlay's ammunition and effect panels show these; there is no game
// camera to carry them yet, so nothing else needs them.
void LevelManagementScript::WeaponPickedUp(WeaponType weapon) {
    _weaponNotice = WeaponNotice{weapon, frost::Time::unscaledTime()};
}

void LevelManagementScript::EffectPickedUp(PickupEffectType effect, float duration) {
    EffectPickedUp(effect, duration, duration);
}

void LevelManagementScript::EffectPickedUp(PickupEffectType effect, float totalTime, float timeLeft) {
    _effectNotices[static_cast<size_t>(effect)] = EffectNotice{effect, totalTime, timeLeft, frost::Time::unscaledTime()};
}

// Santa's controls.

void LevelManagementScript::SantaSwapWeapons() {
    if (santa) santa->SwapWeapon(true);
}

frost::Vec2 LevelManagementScript::RotateInputForHeading(frost::Vec2 input, Vec3 cameraForward) {
    frost::Vec2 heading = frost::normalized(VectorHelpers::XZ(cameraForward));
    if (glm::dot(heading, heading) < 0.5f) return input;
    // The signed angle from the heading to straight up (counter-clockwise
    // positive); turning the input back by it keeps up pointing away.
    float degrees = frost::stableAtan2(heading.x, heading.y) * frost::kRad2Deg;
    return VectorHelpers::Rotate(input, -degrees);
}

frost::Vec2 LevelManagementScript::RotateInputForCamera(frost::Vec2 input) const {
    const frost::Camera* camera = frost::Camera::main(scene());
    return camera ? RotateInputForHeading(input, camera->object().forward()) : input;
}

}  // namespace VELKT
