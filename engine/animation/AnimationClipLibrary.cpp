/*
 * Keeps the clips in one map that is created on first use, so definitions can run before anything
 * else here is set up. Each clip has its own allocation, so a pointer from find stays valid as
 * others are added.
 */
#include "engine/animation/AnimationClipLibrary.h"

#include <map>
#include <memory>
#include <string>

namespace frost {

// std::less<> lets find search by string_view without building a string.
static std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>>& clips() {
    static std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> all;
    return all;
}

void AnimationClipLibrary::define(std::string_view name, AnimationClip clip) {
    auto& all = clips();
    auto it = all.find(name);
    // Replace in place: animators may hold the address from an earlier frame.
    if (it != all.end())
        *it->second = std::move(clip);
    else
        all.emplace(std::string(name), std::make_unique<AnimationClip>(std::move(clip)));
}

const AnimationClip* AnimationClipLibrary::find(std::string_view name) {
    auto& all = clips();
    auto it = all.find(name);
    return it == all.end() ? nullptr : it->second.get();
}

}  // namespace frost
