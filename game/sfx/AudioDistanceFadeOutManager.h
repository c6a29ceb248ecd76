// Lets only the three sources of each distance group nearest to the game
// camera play at full volume and fades the others out. One per level scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <map>
#include <string>
#include <vector>

namespace VELKT::SFX {

class IAudioDistanceFadeOut;

class AudioDistanceFadeOutManager : public frost::Component {
  public:
    static constexpr size_t AUDIBLE_PER_GROUP = 3;
    static inline frost::Ref<AudioDistanceFadeOutManager> manager;

    // `owner` is the component that implements `audio`: when it goes, so does the entry.
    void Add(frost::Component& owner, IAudioDistanceFadeOut& audio);
    void Remove(IAudioDistanceFadeOut& audio);
    // One ranking pass of every group against a listener position.
    void Rank(frost::Vec3 cameraPosition);
    size_t Count(const std::string& group) const;

    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    struct Entry {
        frost::Ref<frost::Component> owner;
        IAudioDistanceFadeOut* audio;
        float distance;
    };
    bool _isDuplicate = false;
    std::map<std::string, std::vector<Entry>> _audios;
};

}  // namespace VELKT::SFX
