// Limits how often the sounds of one named cooldown group can start. One per
// level scene, registered in `manager`; a second one removes itself.
#pragma once

#include "engine/core/Component.h"

#include <map>
#include <string>
#include <vector>

namespace VELKT::SFX {

class AudioCooldownManager : public frost::Component {
  public:
    struct Cooldown {
        std::string group;
        float cooldown = 0;
        void reflect(frost::Fields& f) { f("group", group)("cooldown", cooldown); }
    };

    static inline frost::Ref<AudioCooldownManager> manager;

    std::vector<Cooldown> cooldowns;

    // Whether the group may play now; a configured group's cooldown restarts
    // on every request, also a refused one.
    bool CheckCanPlayAndApplyCooldown(const std::string& group);

    void reflect(frost::Fields& f) override;
    void awake() override;
    void onDestroy() override;

  private:
    bool _isDuplicate = false;
    std::map<std::string, float> _cooldowns;
    std::map<std::string, double> _nextPlayTimes;
};

}  // namespace VELKT::SFX
