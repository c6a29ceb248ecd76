// A player profile as a games-service client hands it out. Pictures often load
// after the profile itself; listeners hear about it once it is there.
#pragma once

#include "engine/platform/GamesServiceTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace frost {

class GamesServiceProfile {
  public:
    using ImageLoaded = std::function<void(GamesServiceProfile&)>;

    GamesServiceProfile(std::string id, std::string userName,
                        std::shared_ptr<const GamesServiceImage> image = {});

    const std::string& id() const { return id_; }
    const std::string& userName() const { return userName_; }
    // Empty until the picture has loaded (or when the player has none).
    const std::shared_ptr<const GamesServiceImage>& image() const { return image_; }

    // Returns a token for removeImageLoaded. Listeners may remove themselves while called.
    int onImageLoaded(ImageLoaded listener);
    void removeImageLoaded(int token);
    size_t imageListenerCount() const { return listeners_.size(); }

    // For clients, on the main thread: stores the picture and tells every listener.
    void setImage(std::shared_ptr<const GamesServiceImage> image);

  private:
    std::string id_;
    std::string userName_;
    std::shared_ptr<const GamesServiceImage> image_;
    std::vector<std::pair<int, ImageLoaded>> listeners_;
    int nextToken_ = 1;
};

}  // namespace frost
