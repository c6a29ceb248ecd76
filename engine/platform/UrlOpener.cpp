/*
 * Passes an address to the opener only when it equals a configured entry character for character,
 * so a changed letter case or an added trailing slash is refused.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>

namespace frost {

UrlOpener::UrlOpener(std::vector<std::string> allowed, Opener opener)
    : allowed_(std::move(allowed)), opener_(std::move(opener)) {
    // SDL_OpenURL returns 0 on success, so the comparison turns that into true.
    if (!opener_) opener_ = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
}

bool UrlOpener::allows(const std::string& url) const {
    return !url.empty() && std::find(allowed_.begin(), allowed_.end(), url) != allowed_.end();
}

bool UrlOpener::open(const std::string& url) const {
    if (!allows(url)) {
        log::warning("Open URL refused: not a configured address: " + url);
        return false;
    }
    if (opener_(url)) return true;
    log::warning("Open URL failed: " + url);
    return false;
}

}  // namespace frost
