/*
 * Grows a snowman where it stands, sends it to a present, has it carry the present back to its
 * starting point and shrinks it away once it is out or defeated. fixedUpdate runs one of these
 * phases per physics step, chosen from _hasSpawned, _hasGotAway, _justEscaping and whether a
 * present is held. Damage and Melt lower _health, and fixedUpdate turns an empty one into the
 * defeat. update handles tilt, shader values and sound per frame.
 */
#include "game/snowmen/SnowmanScript.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/shared/LevelContext.h"
#include "game/shared/PresentScript.h"

namespace VELKT {

using frost::Vec3;

void SnowmanScript::reflect(frost::Fields& f) {
    f("baseHealth", baseHealth)("additionalHealth", additionalHealth)("aimPosition", aimPosition)(
        "navMeshAgent", navMeshAgent)("meshRenderer", meshRenderer)("snowballHitAudioCooldown",
                                                                    snowballHitAudioCooldown);
    f("explodeParticles", explodeParticles)("slowdownParticles", slowdownParticles);
    audio.reflect(f);
}

void SnowmanScript::awake() {
    // Starts at nothing, because Spawning grows the scale up to _size.
    object().setLocalScale(Vec3(0.0f));
    if (slowdownParticles) slowdownParticles->emission.enabled = false;
}

void SnowmanScript::start() {
    Initialize();
}

// Called from start and from each physics step, so whichever comes first does the work. The place
// at that moment becomes the exit, and additionalHealth must be set by then, since later changes
// have no effect on health or size.
void SnowmanScript::Initialize() {
    if (_initialized) return;
    _initialized = true;
    _exitPosition = object().position();
    _health = static_cast<float>(baseHealth + additionalHealth);
    _startHealth = baseHealth + additionalHealth;
    // Each additional health point adds a quarter of the normal size: 4 extra points give g = 2
    // and a divider of 0.5.
    float g = (_health - static_cast<float>(baseHealth)) * 0.25f + 1.0f;
    _size = Vec3(g);
    _sizeDivider = 1.0f / g;
    _isNormalSnowman = additionalHealth <= 0;
}

void SnowmanScript::fixedUpdate() {
    Initialize();
    LevelContext* tree = christmasTree.get();
    if (navMeshAgent) {
        float speed = SPEED_WITHOUT_LEVEL;
        if (tree) {
            speed = tree->SnowmanSpeed();
            if (HasPresent() && LevelContext::ModificationUpgrades)
                speed *= LevelContext::ModificationUpgrades->SnowmanSpeedWithPresent();
        }
        navMeshAgent->speed = speed;
    }
    // Frost is only ever switched on: a frozen snowman keeps it until it goes.
    if (frost::ParticleSystem* frost = slowdownParticles.get())
        if (!frost->emission.enabled && tree && tree->AreSnowmansSlowedDown() &&
            frost->object().parent() == &object())
            frost->emission.enabled = true;

    // The order matters: growing finishes before anything else, and a snowman that is gone no
    // longer walks or steals.
    if (!_hasSpawned) {
        Spawning();
    } else if (_hasGotAway) {
        GettingAway();
    } else if (HasPresent() || _justEscaping) {
        Escaping();
    } else {
        GoingForPresent();
    }

    // Runs after the phase, so a snowman that got out in this very step does not also count as
    // defeated. Setting _hasGotAway below makes the defeat happen once.
    if (_health <= 0 && !_hasGotAway) {
        if (tree) {
            // The level is told while the present is still held, so StolenPresent() still returns
            // it during this call.
            tree->SnowmanDefeated(*this, _weaponOfLatestDamage);
            if (PresentScript* present = _stolenPresent.get()) {
                _stolenPresent.reset();
                tree->DropPresent(*present, false);
            }
        }
        _hasGotAway = true;
        audio.Die(!_isNormalSnowman, object().position());
        DetachEffects();
    }
}

void SnowmanScript::DetachEffects() {
    // Unparented where they are, so they finish after the snowman has gone.
    frost::Object& self = object();
    // The parent test limits this to effects that still hang on this snowman; one detached earlier
    // is left alone.
    if (frost::ParticleSystem* burst = explodeParticles.get();
        burst && burst->object().parent() == &self) {
        burst->object().setActive(true);
        burst->object().setParent(nullptr, true);
        scene().destroy(burst->object(), 3.0f);
    }
    if (frost::ParticleSystem* frost = slowdownParticles.get();
        frost && frost->object().parent() == &self) {
        // Emission stops, but the object stays for two seconds so that particles already in the
        // air can fade.
        frost->emission.enabled = false;
        frost->object().setParent(nullptr, true);
        scene().destroy(frost->object(), 2.0f);
    }
}

void SnowmanScript::Spawning() {
    frost::Object& o = object();
    o.setLocalScale(frost::moveTowards(o.localScale(), _size,
                                       SCALING_ANIMATION_SPEED * frost::Time::deltaTime()));
    // The exact comparison relies on moveTowards ending on the target itself, not just near it.
    if (o.localScale() != _size) return;
    if (LevelContext* tree = christmasTree.get())
        if (navMeshAgent) navMeshAgent->setDestination(tree->GetPresentDestination(*this));
    _hasSpawned = true;
}

void SnowmanScript::GoingForPresent() {
    LevelContext* tree = christmasTree.get();
    if (!tree || !navMeshAgent) return;
    frost::NavMeshAgent& agent = *navMeshAgent;
    if (agent.hasPath()) {
        if (agent.remainingDistance() > 1.0f) return;
        if (PresentScript* present = tree->StealPresent(*this)) {
            TakePresent(*present);
            return;
        }
        // The steal failed at the destination. With no presents left it walks home empty-handed;
        // otherwise it falls through to ask for a new destination.
        if (tree->PresentCount() <= 0) {
            _justEscaping = true;
            agent.resetPath();
            agent.setDestination(_exitPosition);
            return;
        }
    }
    agent.setDestination(tree->GetPresentDestination(*this));
}

void SnowmanScript::TakePresent(PresentScript& present) {
    _stolenPresent = present;
    // Keeps the present where it is in the world, so it does not jump; Escaping then slides it to
    // its place above the body.
    present.object().setParent(&object(), true);
    present.PlayPickedUp();
    audio.PickedUpPresent(!_isNormalSnowman);
    if (navMeshAgent) {
        navMeshAgent->resetPath();
        navMeshAgent->setDestination(_exitPosition);
    }
}

void SnowmanScript::Escaping() {
    float dt = frost::Time::deltaTime();
    if (PresentScript* present = _stolenPresent.get()) {
        frost::Object& p = present->object();
        p.setLocalPosition(frost::moveTowards(p.localPosition(), Vec3(0, 1.5f, 0),
                                              PRESENT_STEALING_ANIMATION_SPEED * dt));
        p.setLocalRotation(
            frost::rotateTowards(p.localRotation(), frost::Quat(1, 0, 0, 0), 90.0f * dt));
    }
    Vec3 toExit = object().position() - _exitPosition;
    // Squared distance, so this means within 1 unit of the exit.
    if (glm::dot(toExit, toExit) <= 1.0f) {
        Escape();
        return;
    }
    if (!navMeshAgent) return;
    frost::NavMeshAgent& agent = *navMeshAgent;
    if (agent.hasPath()) {
        Vec3 end = agent.pathEndPosition() - _exitPosition;
        // A path ending within 3 units of the exit (9 = 3 squared) is good enough, as the exit
        // itself may not be reachable; its end then counts as the way out. A path leading
        // elsewhere is dropped and replaced below.
        if (glm::dot(end, end) <= 9.0f) {
            if (agent.remainingDistance() <= 1.0f) Escape();
            return;
        }
        agent.resetPath();
    }
    agent.setDestination(_exitPosition);
}

void SnowmanScript::Escape() {
    LevelContext* tree = christmasTree.get();
    // Only leaving with a present counts as an escape; a scared snowman without one just goes.
    if (PresentScript* present = _stolenPresent.get(); present && tree) {
        audio.GotAway(object().position());
        tree->PresentStolenAndDestroyed(*present);
        _escaped = true;
    }
    _hasGotAway = true;
}

void SnowmanScript::GettingAway() {
    if (navMeshAgent) navMeshAgent->isStopped = true;
    frost::Object& o = object();
    o.setLocalScale(frost::moveTowards(o.localScale(), Vec3(0.0f),
                                       SCALING_ANIMATION_SPEED * frost::Time::deltaTime()));
    if (o.localScale() == Vec3(0.0f)) scene().destroy(o);
}

void SnowmanScript::update() {
    float dt = frost::Time::deltaTime();
    // Bounds the kicks that add up between frames: two hits from the same side give 1.5, cut to 1.
    _tiltRadiansDestination = frost::clamp(_tiltRadiansDestination, -1.0f, 1.0f);
    float carryLift = 0;
    // Goes from at most 1 down to 0 as the present nears its place above the body, so the lean
    // ends when it arrives.
    if (PresentScript* present = _stolenPresent.get())
        carryLift =
            frost::clamp01(glm::distance(present->object().localPosition(), Vec3(0, 1.5f, 0)));
    // Eased twice: the target falls back while the tilt follows it, so a kick swells and fades
    // instead of snapping. With 16 * dt = 0.25, a kick of 0.75 from rest leaves a target of 0.5625
    // and a tilt of about 0.14.
    _tiltRadiansDestination = frost::lerp(_tiltRadiansDestination, carryLift, 16.0f * dt);
    _tiltRadians = frost::lerp(_tiltRadians, _tiltRadiansDestination, 16.0f * dt);

    if (!meshRenderer) meshRenderer = getComponent<frost::MeshRenderer>();
    if (meshRenderer) {
        float speed = navMeshAgent ? glm::length(navMeshAgent->velocity()) : 0.0f;
        float m = frost::clamp01(speed / MOVEMENT_ANIMATION_MAX_SPEED);
        meshRenderer->properties.setVector(
            "Movement", {m, MOVEMENT_ANIMATION_HEIGHT, _tiltRadians, TILT_ANIMATION_HEIGHT});
    }
    float moving =
        navMeshAgent
            ? frost::clamp01(glm::length(navMeshAgent->velocity()) / MOVEMENT_ANIMATION_MAX_SPEED)
            : 0.0f;
    // The share of full size reached, whatever the size: a snowman of size 2 at scale 1 gives 0.5.
    float grown = frost::clamp01(object().localScale().x * _sizeDivider);
    audio.Update(moving * grown, frost::Time::time() < _disableMeltingTime, dt);
}

PresentScript* SnowmanScript::StolenPresent() const {
    return _stolenPresent.get();
}

// Once the snowman is gone its health and last weapon stay fixed, but the tilt and the hit count
// still react.
void SnowmanScript::Damage(Vec3 direction, int damage, WeaponType weaponType) {
    if (!_hasGotAway) {
        _health -= static_cast<float>(damage);
        _weaponOfLatestDamage = weaponType;
    }
    // The killing hit makes no hit sound, and the cooldown keeps rapid fire from stacking them.
    if (_health > 0 && frost::Time::time() >= _nextSnowballHitSFXTime) {
        audio.Hit(!_isNormalSnowman);
        _nextSnowballHitSFXTime = frost::Time::time() + snowballHitAudioCooldown;
    }
    _tiltRadiansDestination += glm::dot(direction, object().forward()) > 0 ? -0.75f : 0.75f;
    ++_hits;
}

// Melting without a weapon also clears the one noted before, so a defeat by it is credited to
// none.
bool SnowmanScript::Melt(float melting) {
    return Melt(melting, std::nullopt);
}

bool SnowmanScript::Melt(float melting, std::optional<WeaponType> weaponType) {
    // Lasts two frames, so calls made every frame keep the melting sound on without gaps and it
    // ends soon after the last one.
    _disableMeltingTime = frost::Time::time() + 2.0f * frost::Time::deltaTime();
    if (_hasGotAway || _health <= 0) return false;
    _weaponOfLatestDamage = weaponType;
    _health -= melting;
    // True only for the call that uses up the health; later calls return false above.
    return _health <= 0;
}

void SnowmanScript::Flee() {
    // Gone (defeated or out with its present) is beyond scaring: its present
    // must not come back into play.
    if (_hasGotAway) return;
    if (PresentScript* present = _stolenPresent.get()) {
        // Let go before the level takes the present back, so it is never held and dropped at once.
        _stolenPresent.reset();
        if (LevelContext* tree = christmasTree.get()) tree->DropPresent(*present, false);
    }
    // Scaring it again while it already flees makes no second sound.
    if (!_justEscaping) audio.Scared(!_isNormalSnowman);
    _justEscaping = true;
    if (navMeshAgent) navMeshAgent->setDestination(_exitPosition);
}

namespace {
std::vector<SnowmanScript*>& enabledSnowmen() {
    static std::vector<SnowmanScript*> list;
    return list;
}
}  // namespace

// This is the live list, which changes as snowmen are enabled or disabled, so a loop over it must
// not do either.
const std::vector<SnowmanScript*>& SnowmanScript::Enabled() {
    return enabledSnowmen();
}

void SnowmanScript::onEnable() {
    enabledSnowmen().push_back(this);
}

void SnowmanScript::onDisable() {
    std::erase(enabledSnowmen(), this);
}

void SnowmanScript::onDestroy() {
    if (LevelContext* tree = christmasTree.get()) tree->SnowmanDestroyed(*this);
}

}  // namespace VELKT
