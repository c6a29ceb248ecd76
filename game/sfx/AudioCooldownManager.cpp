/*
 * Keeps, per cooldown group, the earliest time its next sound may start. awake turns the
 * configured list into a lookup map; each request then reads the group's time and moves it on.
 */
#include "game/sfx/AudioCooldownManager.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cctype>

namespace VELKT::SFX {

void AudioCooldownManager::reflect(frost::Fields& f) {
    f("cooldowns", cooldowns);
}

void AudioCooldownManager::awake() {
    if (manager && manager.get() != this) {
        _isDuplicate = true;
        scene().destroy(*this);
        return;
    }
    manager = this;
    _cooldowns.clear();
    _nextPlayTimes.clear();
    for (const Cooldown& c : cooldowns) {
        bool blank = std::all_of(c.group.begin(), c.group.end(),
                                 [](unsigned char ch) { return std::isspace(ch); });
        // Blank groups and cooldowns that are not positive are dropped, which leaves them
        // unlimited; of two entries for one group the later wins.
        if (!blank && c.cooldown > 0) _cooldowns[c.group] = c.cooldown;
    }
}

void AudioCooldownManager::onDestroy() {
    if (!_isDuplicate && manager.get() == this) manager.reset();
}

bool AudioCooldownManager::CheckCanPlayAndApplyCooldown(const std::string& group) {
    double now = frost::Time::time();
    bool result = true;
    if (auto it = _nextPlayTimes.find(group); it != _nextPlayTimes.end())
        result = it->second <= now;
    // With a cooldown of 0.5, requests at 0, 0.4 and 0.8 give play, refuse, refuse, because the
    // one at 0.4 moves the next time to 0.9.
    if (auto it = _cooldowns.find(group); it != _cooldowns.end())
        _nextPlayTimes[group] = now + it->second;
    return result;
}

}  // namespace VELKT::SFX
