/*
 * Ranks the registered sources of each distance group by their distance to the level's camera and
 * tells each one whether to fade in or out. Sources enter through Add and leave through Remove;
 * update runs one ranking pass per frame and does nothing while there is no level or camera, so
 * the last flags stay in force.
 */
#include "game/sfx/AudioDistanceFadeOutManager.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/sfx/IAudioDistanceFadeOut.h"
#include "game/shared/LevelContext.h"

#include <algorithm>

namespace VELKT::SFX {

void AudioDistanceFadeOutManager::awake() {
    if (manager && manager.get() != this) {
        _isDuplicate = true;
        scene().destroy(*this);
        return;
    }
    manager = this;
    _audios.clear();
}

void AudioDistanceFadeOutManager::onDestroy() {
    // A duplicate that removes itself must not clear the registration of the first manager.
    if (!_isDuplicate && manager.get() == this) manager.reset();
}

void AudioDistanceFadeOutManager::Add(frost::Component& owner, IAudioDistanceFadeOut& audio) {
    // The group name is read here and again in Remove, so it has to stay the same in between for
    // Remove to find the entry.
    _audios[audio.DistanceGroup()].push_back({frost::Ref<frost::Component>(owner), &audio, 0.0f});
}

void AudioDistanceFadeOutManager::Remove(IAudioDistanceFadeOut& audio) {
    auto it = _audios.find(audio.DistanceGroup());
    if (it == _audios.end()) return;
    std::erase_if(it->second, [&](const Entry& e) { return e.audio == &audio; });
}

size_t AudioDistanceFadeOutManager::Count(const std::string& group) const {
    auto it = _audios.find(group);
    return it == _audios.end() ? 0 : it->second.size();
}

void AudioDistanceFadeOutManager::Rank(frost::Vec3 camera) {
    for (auto& [group, list] : _audios) {
        if (list.empty()) continue;
        // Must come before the loop below: audio is a raw pointer, and only the owner reference
        // tells that its component is gone.
        std::erase_if(list, [](const Entry& e) { return !e.owner; });
        for (Entry& e : list) {
            frost::Vec3 d = e.audio->Position() - camera;
            // The squared distance sorts the same way as the real one and saves a square root.
            e.distance = glm::dot(d, d);
        }
        // Stable, so equally near sources keep their places from frame to frame.
        std::stable_sort(list.begin(), list.end(),
                         [](const Entry& a, const Entry& b) { return a.distance < b.distance; });
        for (size_t i = 0; i < list.size(); ++i) list[i].audio->FadeIn(i < AUDIBLE_PER_GROUP);
    }
}

void AudioDistanceFadeOutManager::update() {
    LevelContext* level = LevelContext::Current();
    const frost::Object* camera = level ? level->CameraObject() : nullptr;
    if (camera) Rank(camera->position());
}

}  // namespace VELKT::SFX
