#include "engine/platform/GamesServiceProfile.h"

#include <algorithm>

namespace frost {

GamesServiceProfile::GamesServiceProfile(std::string id, std::string userName,
                                         std::shared_ptr<const GamesServiceImage> image)
    : id_(std::move(id)), userName_(std::move(userName)), image_(std::move(image)) {}

int GamesServiceProfile::onImageLoaded(ImageLoaded listener) {
    int token = nextToken_++;
    listeners_.emplace_back(token, std::move(listener));
    return token;
}

void GamesServiceProfile::removeImageLoaded(int token) {
    std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
}

void GamesServiceProfile::setImage(std::shared_ptr<const GamesServiceImage> image) {
    image_ = std::move(image);
    // Listeners detach themselves while called, so walk a copy and skip the removed.
    auto snapshot = listeners_;
    for (auto& entry : snapshot) {
        // A plain variable: clang 14 cannot capture a structured binding.
        const int token = entry.first;
        bool stillListening =
            std::any_of(listeners_.begin(), listeners_.end(),
                        [token](const auto& other) { return other.first == token; });
        if (stillListening) entry.second(*this);
    }
}

}  // namespace frost
