// A user of the games service as the menus show one: id, display name and picture.
#pragma once

#include "engine/math/Math.h"
#include "engine/platform/GamesServiceTypes.h"

#include <memory>
#include <string>
#include <utility>

namespace VELKT::Services {

// A picture covering the whole of a profile image, pivot at its centre.
class UserPicture {
  public:
    // Empty for an absent or empty image.
    static std::shared_ptr<const UserPicture> FromImage(
        std::shared_ptr<const frost::GamesServiceImage> image) {
        if (!image || image->empty()) return nullptr;
        return std::shared_ptr<const UserPicture>(new UserPicture(std::move(image)));
    }

    const frost::GamesServiceImage& Image() const { return *_image; }
    int Width() const { return _image->width; }
    int Height() const { return _image->height; }
    frost::Vec2 Pivot() const { return {0.5f, 0.5f}; }

  private:
    explicit UserPicture(std::shared_ptr<const frost::GamesServiceImage> image)
        : _image(std::move(image)) {}

    std::shared_ptr<const frost::GamesServiceImage> _image;
};

// Built with the id only; name and picture arrive later from the service.
// Shared: views keep the same object and see the name once it is filled in.
class UserData {
  public:
    explicit UserData(std::string id) : ID(std::move(id)) {}

    std::string ID;
    std::string Name;
    // Replacing it lets go of the old picture; a view still showing it keeps it alive.
    std::shared_ptr<const UserPicture> Icon;
};

using UserDataPtr = std::shared_ptr<UserData>;

}  // namespace VELKT::Services
