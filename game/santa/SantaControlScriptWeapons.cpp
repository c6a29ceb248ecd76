// Santa's weapons: who he aims at, whether he can see it, when he fires and
// which weapon he holds.
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/shared/LevelContext.h"
#include "game/santa/FlareScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/santa/SnowballScript.h"
#include "game/santa/WeaponScript.h"
#include "game/snowmen/SnowmanScript.h"

#include <algorithm>
#include <optional>

namespace VELKT {

using frost::Vec3;

namespace {

// Falls back to the object's own position when the snowman has no aim point, so sight checks,
// aiming and firing all work on the same spot.
Vec3 aimPointOf(const SnowmanScript& s) {
    return s.aimPosition ? s.aimPosition->position() : s.object().position();
}

// Drops the height, so directions built from it turn Santa's aim on the ground plane only.
Vec3 flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

// Without level upgrades this hands out one shared default object, so callers can use the
// reference without a null check.
const GameModificationUpgrades& modifications() {
    static const GameModificationUpgrades none;
    const auto& m = LevelContext::ModificationUpgrades;
    return m ? *m : none;
}

}  // namespace

// The first solid thing along the ray has to be the snowman's own object; a wall or another
// snowman in front makes this false. Santa's layer is outside the mask, so neither he nor his
// throws block the view.
bool SantaControlScript::IsInLineOfSight(const SnowmanScript& snowman, float range) const {
    Vec3 from = aimPosition ? aimPosition->position() : object().position();
    Vec3 to = aimPointOf(snowman);
    auto hit = scene().system<frost::PhysicsWorld>().raycast(from, to - from, range, SOLID_LAYER_MASK, true);
    return hit && hit->object == &snowman.object() && hit->distance <= range;
}

void SantaControlScript::TargetUpkeep() {
    // Dead references go first: the code below dereferences the entries unchecked, and the
    // single-candidate case must count only living snowmen.
    std::erase_if(_targetSnowmans, IsSnowmanNull);
    WeaponScript* gun = ActiveGun();
    float range = gun ? gun->range : 0.0f;
    SnowmanScript* target = _target.get();
    // A target that is still listed, shootable and visible is kept even if another snowman has
    // come closer, which stops the aim from flickering between two of them.
    if (target && !target->DontShoot() &&
        std::any_of(_targetSnowmans.begin(), _targetSnowmans.end(),
                    [&](const frost::Ref<SnowmanScript>& s) { return s.get() == target; }) &&
        IsInLineOfSight(*target, range))
        return;
    // A single candidate is aimed at even behind a wall; firing still needs the line of sight.
    if (_targetSnowmans.size() == 1) {
        SnowmanScript* only = _targetSnowmans.front().get();
        if (!only->DontShoot()) _target = only;
        return;
    }
    Vec3 here = object().position();
    SnowmanScript* best = nullptr;
    float bestDistance = 0;
    for (auto& ref : _targetSnowmans) {
        SnowmanScript* s = ref.get();
        if (s->DontShoot() || !IsInLineOfSight(*s, range)) continue;
        Vec3 d = s->object().position() - here;
        // Squared distances are enough for comparing: 3 and 4 units away become 9 and 16, in the
        // same order. On a tie the earlier entry in the list stays.
        float distance = glm::dot(d, d);
        if (!best || distance < bestDistance) {
            best = s;
            bestDistance = distance;
        }
    }
    // When nobody is visible the previous target stays, so Santa may go on aiming at it;
    // AimAndFire tests the line of sight again before a shot.
    if (best) _target = best;
}

// Brings the weapon objects into line with the chosen type. Only objects whose state differs are
// switched, and the active gun reference is emptied when the type has no weapon.
void SantaControlScript::WeaponObjects() {
    for (size_t i = 0; i < guns.size(); ++i) {
        if (!guns[i]) continue;
        frost::Object& o = guns[i]->object();
        bool active = i == static_cast<size_t>(_activeGunType);
        if (o.activeSelf() != active) o.setActive(active);
    }
    WeaponScript* gun = Gun(_activeGunType);
    _activeGun = gun ? frost::Ref<WeaponScript>(*gun) : frost::Ref<WeaponScript>();
}

void SantaControlScript::AimAndFire(float dt) {
    // f is the share of the remaining way covered in this step, clamped so that a long step cannot
    // overshoot. rate is the largest change of a weight: with dt 0.02 it is 0.08, so raising the
    // weapon from 0 to 1 takes 13 steps, about a quarter of a second.
    float f = frost::clamp01(ANIMATION_TRANSFORM_MOVE_SPEED * dt);
    float rate = ANIMATION_TRANSFORM_MOVE_SPEED * dt;
    Vec3 santaAim = aimPosition ? aimPosition->position() : object().position();
    frost::Object* aimTarget = animationAimTarget.get();
    // Moves the aim target part of the way in direction and position. The towards callback
    // receives the already blended direction and returns the place to head for.
    auto turnAimTarget = [&](Vec3 forward, auto towards) {
        if (!aimTarget) return;
        Vec3 current = aimTarget->forward();
        Vec3 blended = current + (forward - current) * f;
        Vec3 position = aimTarget->position();
        position += (towards(blended) - position) * f;
        // Two opposite directions blended half and half cancel to zero, which gives no rotation to
        // look along, so the old one is kept.
        aimTarget->setPositionAndRotation(position, glm::dot(blended, blended) > 1e-12f
                                                        ? frost::lookRotation(frost::normalized(blended))
                                                        : aimTarget->rotation());
    };
    SnowmanScript* target = _target.get();
    if (!target || target->DontShoot()) {
        Vec3 h = animationMoveTarget ? frost::normalized(flat(animationMoveTarget->position() - santaAim))
                                     : frost::normalized(flat(object().forward()));
        turnAimTarget(h, [&](Vec3 forward) { return santaAim + forward; });
        // The bubble weapon stays raised without a target; any other weapon is lowered.
        float goal = _activeGunType == WeaponType::Bubble ? 1.0f : 0.0f;
        _weaponAimWeight = frost::moveTowards(_weaponAimWeight, goal, rate);
    } else {
        Vec3 d = flat(aimPointOf(*target) - santaAim);
        float distance = glm::length(d);
        // A snowman exactly above or below leaves a flat distance of 0, so Santa's own facing
        // replaces the division.
        Vec3 h = distance > 0 ? d / distance : frost::normalized(flat(object().forward()));
        Vec3 holdAt = object().position() + h + Vec3(0, 0.75f, 0);
        turnAimTarget(h, [&](Vec3) { return holdAt; });
        _weaponAimWeight = frost::moveTowards(_weaponAimWeight, 1.0f, rate);
        WeaponScript* gun = ActiveGun();
        // A shot waits until the weapon is fully raised. Sight is checked here because
        // TargetUpkeep can leave a hidden snowman as target, and it comes last so the ray is cast
        // only when all else allows firing.
        if (gun && gun->CanShoot() && _weaponAimWeight >= 1.0f && IsInLineOfSight(*target, gun->range))
            Fire(*target, distance);
    }
    // Torso and head follow at three quarters of the weapon's weight: 0.75 when it is fully
    // raised.
    _torsoAimWeight = 0.75f * _weaponAimWeight;
    _headAimWeight = _torsoAimWeight;
}

void SantaControlScript::Fire(SnowmanScript& target, float groundDistance) {
    WeaponScript* gun = ActiveGun();
    if (!gun) return;
    const GameModificationUpgrades& m = modifications();
    SnowballScript* model = snowballTemplate ? snowballTemplate->getComponent<SnowballScript>() : nullptr;
    // The fallback also keeps the division below away from a zero force.
    float force = model && model->force > 0 ? model->force : 16.0f;
    Vec3 velocity = target.navMeshAgent ? target.navMeshAgent->velocity() : Vec3(0.0f);
    // Leads a moving snowman by treating force as flight speed: at 8 units and force 16 the flight
    // takes 0.5 seconds, so one walking 2 units per second is aimed at 1 unit ahead.
    Vec3 predicted = aimPointOf(target) + velocity * (groundDistance / force);
    Vec3 aim = frost::normalized(predicted - gun->BarrelPosition());
    frost::Quat q = glm::dot(aim, aim) > 0 ? frost::lookRotation(aim) : object().rotation();
    auto snowball = [&](float deviation) {
        SnowballScript* s = ShootSnowball(q, deviation);
        if (s) s->weaponType = _activeGunType;
        return s;
    };
    switch (_activeGunType) {
        case WeaponType::ShotGun:
            // Each ball draws its own deviation, which spreads the shot.
            for (int i = 0; i < m.ShotgunBalls(); ++i) snowball(20.0f);
            break;
        // The upgrade value scales the spread, so a smaller one shoots straighter: 0.5 gives at
        // most 7.5.
        case WeaponType::MachineGun: snowball(m.AutoPrecision() * 15.0f); break;
        case WeaponType::Sniper:
            // These changes touch only this one snowball, not the template: a force of 16 becomes
            // 20, and the damage is replaced by 5 plus the upgrade.
            if (SnowballScript* s = snowball(1.0f)) {
                s->force *= 1.25f;
                s->damage = m.FarAdditionalDamage() + 5;
            }
            break;
        case WeaponType::Flare: ShootFlare(q, 2.0f); break;
        // Returns rather than breaks, so neither Shoot nor the ammunition handling below runs for
        // bubbles.
        case WeaponType::Bubble: return;
        default: snowball(2.5f); break;
    }
    gun->Shoot(_isSprinting ? 0.8f : 1.0f);
    // The pistol's ammunition is set back to its maximum after each shot; another weapon that has
    // run dry makes way for the next choice.
    if (_activeGunType == WeaponType::Pistol)
        gun->OverrideAmmo(PISTOL_AMMO);
    else if (gun->OutOfAmmo())
        SelectWeapon();
}

template <class T>
T* SantaControlScript::ShootProjectile(const frost::Ref<frost::Object>& projectileTemplate, frost::Quat direction,
                                       float angleDeviation) {
    // Callers must expect null, both here and when the new object has no T component.
    if (!projectileTemplate) return nullptr;
    WeaponScript* gun = ActiveGun();
    Vec3 at = gun ? gun->BarrelPosition() : object().position();
    // angleDeviation is an upper limit: 20 gives any angle from 0 to 20. The axis is random too,
    // so a shot can stray to any side, and an axis close to the aim line hardly changes its
    // course.
    float angle = frost::Random::uniform(0.0f, angleDeviation);
    Vec3 axis = frost::Random::onUnitSphere();
    frost::Quat rotation = direction * frost::angleAxis(angle, axis);
    return scene().instantiate(*projectileTemplate, at, rotation).getComponent<T>();
}

SnowballScript* SantaControlScript::ShootSnowball(frost::Quat direction, float angleDeviation) {
    return ShootProjectile<SnowballScript>(snowballTemplate, direction, angleDeviation);
}

FlareScript* SantaControlScript::ShootFlare(frost::Quat direction, float angleDeviation) {
    return ShootProjectile<FlareScript>(flareTemplate, direction, angleDeviation);
}

// Choosing weapons. A switch only changes the type; the weapon objects follow
// in the next physics step, where the new one starts its reload.

void SantaControlScript::ActivateWeapon(WeaponType weapon) {
    // The callers below rule out the type already held, so the sound marks a real change.
    _activeGunType = weapon;
    if (swapWeaponAudio) swapWeaponAudio->play();
}

// Takes the loaded weapon with the highest type index. With swapWeaponOnPickup off, or nothing
// loaded, the choice is the pistol, whose ammunition is not checked.
void SantaControlScript::SelectWeapon() {
    WeaponType candidate = WeaponType::Pistol;
    if (swapWeaponOnPickup)
        for (int i = WEAPON_TYPE_COUNT - 1; i >= 1; --i)
            if (WeaponScript* gun = Gun(static_cast<WeaponType>(i)); gun && !gun->OutOfAmmo()) {
                candidate = static_cast<WeaponType>(i);
                break;
            }
    if (candidate != _activeGunType) ActivateWeapon(candidate);
}

// Walks the types once around from the active one and stops at the first loaded. With six types
// and 2 active, true tries 3, 4, 5, 0, 1 and false tries 1, 0, 5, 4, 3.
void SantaControlScript::SwapWeapon(bool direction) {
    int active = static_cast<int>(_activeGunType);
    auto loaded = [&](int i) {
        WeaponScript* gun = Gun(static_cast<WeaponType>(i));
        return gun && !gun->OutOfAmmo();
    };
    std::optional<int> found;
    if (direction) {
        for (int i = active + 1; i < WEAPON_TYPE_COUNT && !found; ++i)
            if (loaded(i)) found = i;
        for (int i = 0; i < active && !found; ++i)
            if (loaded(i)) found = i;
    } else {
        for (int i = active - 1; i >= 0 && !found; --i)
            if (loaded(i)) found = i;
        for (int i = WEAPON_TYPE_COUNT - 1; i > active && !found; --i)
            if (loaded(i)) found = i;
    }
    // The loops skip the active type, so a find is always a different weapon. With none found he
    // falls back to the pistol, or silently keeps it.
    if (found)
        ActivateWeapon(static_cast<WeaponType>(*found));
    else if (_activeGunType != WeaponType::Pistol)
        ActivateWeapon(WeaponType::Pistol);
}

void SantaControlScript::SwapWeapon(WeaponType weapon) {
    WeaponScript* gun = Gun(weapon);
    // A missing or empty weapon is refused with its own sound and the current one stays in hand.
    if (!gun || gun->OutOfAmmo()) {
        if (swapWeaponOutOfAmmoAudio) swapWeaponOutOfAmmoAudio->play();
        return;
    }
    if (weapon != _activeGunType) ActivateWeapon(weapon);
}

}  // namespace VELKT
