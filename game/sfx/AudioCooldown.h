// An engine audio source in a cooldown group: it asks the scene's cooldown
// manager before each play. Without a manager nothing limits it.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>

namespace frost {
class AudioSource;
}

namespace VELKT::SFX {

class AudioCooldown : public frost::Component {
  public:
    frost::Ref<frost::AudioSource> audioSource;
    std::string cooldownGroup;

    bool PlayOneShot();
    bool PlayOneShot(frost::Vec3 position);

    void reflect(frost::Fields& f) override;
};

// The manager's answer for a group; true when the scene has no manager.
bool CooldownAllows(const std::string& group);

}  // namespace VELKT::SFX
