// One of Santa's six weapons: its ammunition and reload timing. Santa decides
// when to fire; the weapon only keeps the clock and the count.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/shared/WeaponType.h"

#include <cstdint>
#include <vector>

namespace frost {
class AudioSource;
class MeshRenderer;
}  // namespace frost

namespace VELKT {
namespace SFX {
class VariantAudioSource;
}

class WeaponScript : public frost::Component {
  public:
    WeaponType type = WeaponType::Pistol;
    frost::Ref<frost::Object> barrel;  // projectiles start here
    // Parts of the model that show the reload through the shader float "LoadLevel".
    std::vector<frost::Ref<frost::MeshRenderer>> reloadRenderers;
    frost::Ref<SFX::VariantAudioSource> shotAudio;
    float shotInterval = 0.5f;  // seconds between shots at normal time
    float range = 8;            // longest line of sight it fires along

    void reflect(frost::Fields& f) override;
    void onEnable() override;
    void update() override;

    bool CanShoot() const;
    bool OutOfAmmo() const { return _ammo <= 0; }
    int32_t Ammo() const { return _ammo; }
    float LoadProgress() const { return _loadProgress; }
    double NextShotTime() const { return _nextShotTime; }
    // The muzzle position; the weapon's own position without a barrel.
    frost::Vec3 BarrelPosition() const;

    // Starts the next reload; the wait is stretched by the slow-motion scale so
    // that it lasts the same real time.
    void Shoot(float reloadTimeScale);
    // A slow-motion pickup brings the reload under way forward.
    void SlowMotionReloadStart();
    void AddAmmo(int32_t ammo);
    void OverrideAmmo(int32_t ammo) { _ammo = ammo; }

  private:
    static float TimeScale();

    float _loadProgress = 1;
    double _nextShotTime = 0;
    int32_t _ammo = 0;
};

}  // namespace VELKT
