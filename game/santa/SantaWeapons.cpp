/*
 * Runs Santa's shooting from detection to projectile. Detected snowmen gather in a list,
 * TargetUpkeep picks one of them, and AimAndFire turns the aim target towards it and calls Fire
 * once the weapon is fully raised and the line of sight is clear. The held weapon is kept in two
 * parts: choosing one changes the type at once, while the gun reference and the active weapon
 * objects follow when WeaponObjects next runs. Fire calls SelectWeapon when a gun other than the
 * pistol runs dry.
 */
#include "game/santa/SantaWeapons.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/santa/FlareScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/santa/SnowballScript.h"
#include "game/santa/WeaponScript.h"
#include "game/shared/LevelContext.h"
#include "game/snowmen/SnowmanScript.h"

#include <algorithm>
#include <optional>

namespace VELKT {

using frost::Vec3;

namespace {

Vec3 aimPointOf(const SnowmanScript& s) {
    return s.aimPosition ? s.aimPosition->position() : s.object().position();
}

// No point of the snowman's capsule lies nearer to `point` than this (its
// middle less its farthest tip, scaled as its largest axis, and a little slack
// for the ray test); -1 when its collider is not one capsule.
float CapsuleNearest(const SnowmanScript& s, Vec3 point) {
    const frost::Object& o = s.object();
    const auto* capsule = o.getComponent<frost::CapsuleCollider>();
    if (!capsule) return -1.0f;
    // Asked for each snowman every step: counted without collecting them.
    int colliders = 0;
    for (const auto& c : o.components())
        colliders += dynamic_cast<frost::Collider*>(c.get()) != nullptr;
    // A second collider could be hit nearer than the capsule's tip, so the estimate holds only for
    // a lone capsule.
    if (colliders != 1) return -1.0f;
    Vec3 scale = glm::abs(o.lossyScale());
    float tip = std::max(capsule->height() * 0.5f, capsule->radius()) *
                std::max({scale.x, scale.y, scale.z});
    float middle = glm::distance(point, o.transformPoint(capsule->center()));
    // For a capsule 2 high with radius 0.5 at scale 1, the tip is 1; with its middle 20 away this
    // gives 20 - 1.01 - 0.05 = 18.94, so a range of 18 needs no ray.
    return std::max(0.0f, middle - tip * 1.01f - 0.05f);
}

Vec3 flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

const GameModificationUpgrades& modifications() {
    static const GameModificationUpgrades none;
    const auto& m = LevelContext::ModificationUpgrades;
    return m ? *m : none;
}

}  // namespace

void SantaWeapons::Awake(SantaControlScript& santa) {
    _activeGunType = WeaponType::Pistol;
    WeaponScript* pistol = santa.Gun(WeaponType::Pistol);
    _activeGun = pistol ? frost::Ref<WeaponScript>(*pistol) : frost::Ref<WeaponScript>();
    if (_activeGun) _activeGun->OverrideAmmo(SantaControlScript::PISTOL_AMMO);
}

void SantaWeapons::SnowmanDetected(SnowmanScript& snowman) {
    // The detector reports a snowman again each step it stays in reach, so one already listed must
    // not be added twice.
    for (auto& s : _targetSnowmans)
        if (s.get() == &snowman) return;
    _targetSnowmans.emplace_back(snowman);
}

void SantaWeapons::ChooseTarget(SnowmanScript* snowman) {
    _target = snowman;
}

WeaponScript* SantaWeapons::ActiveGun() const {
    return _activeGun.get();
}

SnowmanScript* SantaWeapons::Target() const {
    return _target.get();
}

bool SantaWeapons::IsInLineOfSight(const SantaControlScript& santa, const SnowmanScript& snowman,
                                   float range) const {
    Vec3 from = santa.aimPosition ? santa.aimPosition->position() : santa.object().position();
    Vec3 to = aimPointOf(snowman);
    frost::PhysicsWorld& physics = santa.scene().system<frost::PhysicsWorld>();
    // A snowman wholly beyond the range is out of sight without a ray; the
    // colliders still sync as the cast would have made them.
    float length = glm::length(to - from);
    // A length that is near zero or not finite, or a range of 0 or less, leaves the decision to
    // the ray. So does the -1 from CapsuleNearest, as it can't exceed a positive range.
    if (length > 1e-12f && range > 0.0f && std::isfinite(length) &&
        CapsuleNearest(snowman, from) > range) {
        physics.syncTransforms();
        return false;
    }
    auto hit = physics.raycast(from, to - from, range, SantaControlScript::SOLID_LAYER_MASK, true);
    return hit && hit->object == &snowman.object() && hit->distance <= range;
}

void SantaWeapons::TargetUpkeep(SantaControlScript& santa) {
    // Has to come first: the code below uses the listed references without testing them for null.
    std::erase_if(_targetSnowmans, SantaControlScript::IsSnowmanNull);
    WeaponScript* gun = santa.ActiveGun();
    float range = gun ? gun->range : 0.0f;
    SnowmanScript* target = _target.get();
    // A current target that is still listed, allowed and visible is kept even when another snowman
    // is nearer, so the aim doesn't jump between them.
    if (target && !target->DontShoot() &&
        std::any_of(_targetSnowmans.begin(), _targetSnowmans.end(),
                    [&](const frost::Ref<SnowmanScript>& s) { return s.get() == target; }) &&
        IsInLineOfSight(santa, *target, range))
        return;
    // A single candidate is aimed at even behind a wall; firing still needs the line of sight.
    if (_targetSnowmans.size() == 1) {
        SnowmanScript* only = _targetSnowmans.front().get();
        if (!only->DontShoot()) _target = only;
        return;
    }
    Vec3 here = santa.object().position();
    SnowmanScript* best = nullptr;
    float bestDistance = 0;
    for (auto& ref : _targetSnowmans) {
        SnowmanScript* s = ref.get();
        if (s->DontShoot() || !IsInLineOfSight(santa, *s, range)) continue;
        Vec3 d = s->object().position() - here;
        float distance = glm::dot(d, d);
        if (!best || distance < bestDistance) {
            best = s;
            bestDistance = distance;
        }
    }
    // With no visible candidate the old target stays, and AimAndFire's own tests of DontShoot and
    // the line of sight decide whether a shot follows.
    if (best) _target = best;
}

void SantaWeapons::WeaponObjects(SantaControlScript& santa) {
    for (size_t i = 0; i < santa.guns.size(); ++i) {
        if (!santa.guns[i]) continue;
        frost::Object& o = santa.guns[i]->object();
        bool active = i == static_cast<size_t>(_activeGunType);
        if (o.activeSelf() != active) o.setActive(active);
    }
    WeaponScript* gun = santa.Gun(_activeGunType);
    _activeGun = gun ? frost::Ref<WeaponScript>(*gun) : frost::Ref<WeaponScript>();
}

void SantaWeapons::AimAndFire(SantaControlScript& santa, float dt) {
    // f is the share of the remaining way covered in this step, capped at 1 so that a long step
    // can't overshoot; rate is a fixed step for the weights. A product of 0.2 moves the aim target
    // a fifth of the way, and a weight from 0.5 to 0.7.
    float f = frost::clamp01(SantaControlScript::ANIMATION_TRANSFORM_MOVE_SPEED * dt);
    float rate = SantaControlScript::ANIMATION_TRANSFORM_MOVE_SPEED * dt;
    Vec3 santaAim = santa.aimPosition ? santa.aimPosition->position() : santa.object().position();
    frost::Object* aimTarget = santa.animationAimTarget.get();
    auto turnAimTarget = [&](Vec3 forward, auto towards) {
        if (!aimTarget) return;
        Vec3 current = aimTarget->forward();
        Vec3 blended = current + (forward - current) * f;
        Vec3 position = aimTarget->position();
        position += (towards(blended) - position) * f;
        // Blending between opposite directions can cancel out to nearly zero, which gives no
        // direction to look in; the old rotation is then kept.
        aimTarget->setPositionAndRotation(position,
                                          glm::dot(blended, blended) > 1e-12f
                                              ? frost::lookRotation(frost::normalized(blended))
                                              : aimTarget->rotation());
    };
    SnowmanScript* target = _target.get();
    if (!target || target->DontShoot()) {
        Vec3 h = santa.animationMoveTarget
                     ? frost::normalized(flat(santa.animationMoveTarget->position() - santaAim))
                     : frost::normalized(flat(santa.object().forward()));
        turnAimTarget(h, [&](Vec3 forward) { return santaAim + forward; });
        float goal = _activeGunType == WeaponType::Bubble ? 1.0f : 0.0f;
        _weaponAimWeight = frost::moveTowards(_weaponAimWeight, goal, rate);
    } else {
        Vec3 d = flat(aimPointOf(*target) - santaAim);
        float distance = glm::length(d);
        // Santa's own forward stands in when the target is straight above or below him, since
        // there is no ground direction to divide out.
        Vec3 h = distance > 0 ? d / distance : frost::normalized(flat(santa.object().forward()));
        Vec3 holdAt = santa.object().position() + h + Vec3(0, 0.75f, 0);
        turnAimTarget(h, [&](Vec3) { return holdAt; });
        _weaponAimWeight = frost::moveTowards(_weaponAimWeight, 1.0f, rate);
        WeaponScript* gun = santa.ActiveGun();
        // Nothing is fired until the weapon is fully raised. The line of sight is tested last
        // because it may cost a ray.
        if (gun && gun->CanShoot() && _weaponAimWeight >= 1.0f &&
            IsInLineOfSight(santa, *target, gun->range))
            Fire(santa, *target, distance);
    }
    _torsoAimWeight = 0.75f * _weaponAimWeight;
    _headAimWeight = _torsoAimWeight;
}

void SantaWeapons::Fire(SantaControlScript& santa, SnowmanScript& target, float groundDistance) {
    WeaponScript* gun = santa.ActiveGun();
    if (!gun) return;
    const GameModificationUpgrades& m = modifications();
    SnowballScript* model =
        santa.snowballTemplate ? santa.snowballTemplate->getComponent<SnowballScript>() : nullptr;
    // The template's force serves as the launch speed for the lead; 16 stands in when it is
    // missing or not positive, which also keeps the division below away from 0.
    float force = model && model->force > 0 ? model->force : 16.0f;
    Vec3 velocity = target.navMeshAgent ? target.navMeshAgent->velocity() : Vec3(0.0f);
    // Leads the target by the flight time: at ground distance 8 and force 16 that is 0.5 s, so a
    // snowman moving at 2 is aimed at 1 ahead of its present place.
    Vec3 predicted = aimPointOf(target) + velocity * (groundDistance / force);
    Vec3 aim = frost::normalized(predicted - gun->BarrelPosition());
    frost::Quat q = glm::dot(aim, aim) > 0 ? frost::lookRotation(aim) : santa.object().rotation();
    auto snowball = [&](float deviation) {
        SnowballScript* s = ShootSnowball(santa, q, deviation);
        if (s) s->weaponType = _activeGunType;
        return s;
    };
    switch (_activeGunType) {
        case WeaponType::ShotGun:
            for (int i = 0; i < m.ShotgunBalls(); ++i) snowball(20.0f);
            break;
        case WeaponType::MachineGun:
            snowball(m.AutoPrecision() * 15.0f);
            break;
        case WeaponType::Sniper:
            if (SnowballScript* s = snowball(1.0f)) {
                s->force *= 1.25f;
                s->damage = m.FarAdditionalDamage() + 5;
            }
            break;
        case WeaponType::Flare:
            ShootFlare(santa, q, 2.0f);
            break;
        case WeaponType::Bubble:
            // Leaves before the shared end of the method, so this case spawns no projectile,
            // doesn't call Shoot and doesn't switch weapons.
            return;
        default:
            snowball(2.5f);
            break;
    }
    gun->Shoot(santa.IsSprinting() ? 0.8f : 1.0f);
    if (_activeGunType == WeaponType::Pistol)
        gun->OverrideAmmo(SantaControlScript::PISTOL_AMMO);
    else if (gun->OutOfAmmo())
        SelectWeapon(santa);
}

// Spawns a copy of the template at the barrel, or at Santa's position when he has no gun. A random
// turn of up to angleDeviation around a random axis is applied in the aim's own space, so shots
// scatter around the aimed direction. Returns null without a template or when the copy has no T,
// so callers must check.
template <class T>
T* SantaWeapons::ShootProjectile(SantaControlScript& santa,
                                 const frost::Ref<frost::Object>& projectileTemplate,
                                 frost::Quat direction, float angleDeviation) {
    if (!projectileTemplate) return nullptr;
    WeaponScript* gun = santa.ActiveGun();
    Vec3 at = gun ? gun->BarrelPosition() : santa.object().position();
    float angle = frost::Random::uniform(0.0f, angleDeviation);
    Vec3 axis = frost::Random::onUnitSphere();
    frost::Quat rotation = direction * frost::angleAxis(angle, axis);
    return santa.scene().instantiate(*projectileTemplate, at, rotation).getComponent<T>();
}

SnowballScript* SantaWeapons::ShootSnowball(SantaControlScript& santa, frost::Quat direction,
                                            float angleDeviation) {
    return ShootProjectile<SnowballScript>(santa, santa.snowballTemplate, direction,
                                           angleDeviation);
}

FlareScript* SantaWeapons::ShootFlare(SantaControlScript& santa, frost::Quat direction,
                                      float angleDeviation) {
    return ShootProjectile<FlareScript>(santa, santa.flareTemplate, direction, angleDeviation);
}

// Choosing weapons. A switch only changes the type; the weapon objects follow
// in the next physics step, where the new one starts its reload.

void SantaWeapons::ActivateWeapon(SantaControlScript& santa, WeaponType weapon) {
    _activeGunType = weapon;
    if (santa.swapWeaponAudio) santa.swapWeaponAudio->play();
}

// Scans the type numbers from the highest down to 1 and takes the first gun with ammunition. The
// Pistol remains the choice when no such gun is found or swapWeaponOnPickup is off. If the choice
// is already held, ActivateWeapon is skipped, and with it the swap sound.
void SantaWeapons::SelectWeapon(SantaControlScript& santa) {
    WeaponType candidate = WeaponType::Pistol;
    if (SantaControlScript::swapWeaponOnPickup)
        for (int i = WEAPON_TYPE_COUNT - 1; i >= 1; --i)
            if (WeaponScript* gun = santa.Gun(static_cast<WeaponType>(i));
                gun && !gun->OutOfAmmo()) {
                candidate = static_cast<WeaponType>(i);
                break;
            }
    if (candidate != _activeGunType) ActivateWeapon(santa, candidate);
}

// Steps to the next loaded weapon, upwards when direction is true, wrapping at the ends and
// leaving out the active one. If there were six types and 2 were active, it would try 3, 4, 5, 0,
// 1, or downwards 1, 0, 5, 4, 3. With none of them loaded it falls back to the Pistol.
void SantaWeapons::SwapWeapon(SantaControlScript& santa, bool direction) {
    int active = static_cast<int>(_activeGunType);
    auto loaded = [&](int i) {
        WeaponScript* gun = santa.Gun(static_cast<WeaponType>(i));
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
    if (found)
        ActivateWeapon(santa, static_cast<WeaponType>(*found));
    else if (_activeGunType != WeaponType::Pistol)
        ActivateWeapon(santa, WeaponType::Pistol);
}

// A missing or empty gun is refused with its own sound and the held weapon stays; asking for the
// weapon already held does nothing.
void SantaWeapons::SwapWeapon(SantaControlScript& santa, WeaponType weapon) {
    WeaponScript* gun = santa.Gun(weapon);
    if (!gun || gun->OutOfAmmo()) {
        if (santa.swapWeaponOutOfAmmoAudio) santa.swapWeaponOutOfAmmoAudio->play();
        return;
    }
    if (weapon != _activeGunType) ActivateWeapon(santa, weapon);
}

}  // namespace VELKT
