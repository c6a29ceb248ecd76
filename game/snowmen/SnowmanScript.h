// The enemy. Grows out of the ground, walks to the present the level assigns,
// takes it and carries it back to where it appeared. Snowballs, flares, bubble
// areas, the lantern and fires wear its health down; animals make it flee. At
// zero health it reports its defeat, drops what it carries and bursts; at its
// exit with a present it gets away. Either way it shrinks to nothing and goes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/sfx/SnowmanAudio.h"
#include "game/shared/LevelRef.h"
#include "game/shared/WeaponType.h"

#include <optional>
#include <vector>

namespace frost {
class NavMeshAgent;
class MeshRenderer;
class ParticleSystem;
}  // namespace frost

namespace VELKT {

class LevelContext;
class PresentScript;

class SnowmanScript : public frost::Component {
  public:
    static constexpr float PRESENT_STEALING_ANIMATION_SPEED = 2;
    static constexpr float SCALING_ANIMATION_SPEED = 4;
    static constexpr float MOVEMENT_ANIMATION_MAX_SPEED = 6;
    static constexpr float MOVEMENT_ANIMATION_HEIGHT = 0.75f;
    static constexpr float TILT_ANIMATION_HEIGHT = 0.5f;
    static constexpr float SPEED_WITHOUT_LEVEL = 3;

    // Set by the wave director right after creation.
    LevelRef christmasTree;
    int32_t baseHealth = 3;
    int32_t additionalHealth = 0;

    frost::Ref<frost::Object> aimPosition;
    frost::Ref<frost::NavMeshAgent> navMeshAgent;
    // The body; drawn with the "Movement" vertex animation. Found on the
    // snowman itself when the template leaves it empty.
    frost::Ref<frost::MeshRenderer> meshRenderer;
    // Effects below the snowman: the burst (inactive until its defeat) and
    // the frost it shows while snowmen are slowed down.
    frost::Ref<frost::ParticleSystem> explodeParticles;
    frost::Ref<frost::ParticleSystem> slowdownParticles;
    float snowballHitAudioCooldown = 0.25f;
    SFX::SnowmanAudio audio;  // its sound fields sit beside the others in the template

    void reflect(frost::Fields& f) override;
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // The snowmen enabled now, in every scene, in the order they came.
    static const std::vector<SnowmanScript*>& Enabled();

    // Fills health and size from baseHealth and additionalHealth; the wave
    // director calls it once it has set them (start() does it otherwise).
    void Initialize();

    bool DontShoot() const { return !_hasSpawned || _hasGotAway; }
    bool HasPresent() const { return static_cast<bool>(_stolenPresent); }
    PresentScript* StolenPresent() const;
    int StartHealth() const { return _startHealth; }
    float Health() const { return _health; }
    bool HasSpawned() const { return _hasSpawned; }
    bool HasGotAway() const { return _hasGotAway; }
    bool IsEscaping() const { return _justEscaping || HasPresent(); }
    bool IsNormalSnowman() const { return _isNormalSnowman; }
    frost::Vec3 ExitPosition() const { return _exitPosition; }
    frost::Vec3 Size() const { return _size; }
    float TiltRadians() const { return _tiltRadians; }
    // Hits taken so far; the animation hops on each new one.
    int Hits() const { return _hits; }
    // True once it carried its present out of the level.
    bool Escaped() const { return _escaped; }

    void Damage(frost::Vec3 direction, int damage, WeaponType weaponType);
    bool Melt(float melting);
    bool Melt(float melting, std::optional<WeaponType> weaponType);
    void Flee();
    // Holds a present the level handed over and turns for the exit.
    void TakePresent(PresentScript& present);

  private:
    void Spawning();
    void GoingForPresent();
    void Escaping();
    void GettingAway();
    void Escape();
    void DetachEffects();

    bool _initialized = false;
    frost::Vec3 _exitPosition{0.0f};
    bool _hasSpawned = false;
    bool _justEscaping = false;
    bool _hasGotAway = false;
    bool _escaped = false;
    frost::Ref<PresentScript> _stolenPresent;
    bool _isNormalSnowman = true;
    frost::Vec3 _size{1.0f};
    float _health = 3;
    int _startHealth = 3;
    float _tiltRadiansDestination = 0, _tiltRadians = 0;
    int _hits = 0;
    float _sizeDivider = 1;
    double _nextSnowballHitSFXTime = 0;
    std::optional<WeaponType> _weaponOfLatestDamage;
    double _disableMeltingTime = 0;
};

}  // namespace VELKT
