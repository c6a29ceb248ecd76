// The ears of the scene, on the object the mixer hears from. The volume and
// pause switches are process-wide, like a device's master controls; sources
// with ignoreListenerVolume / ignoreListenerPause are exempt.
#pragma once

#include "engine/core/Component.h"

namespace frost {

class AudioListener : public Component {
  public:
    static float volume();  // 0..1
    static void setVolume(float volume);
    static bool paused();
    static void setPaused(bool paused);
};

}  // namespace frost
