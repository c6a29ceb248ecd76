// Profile pictures made on the spot: a round badge in a colour of the user's
// own with a white snowflake, so every local player and rival looks distinct.
#pragma once

#include "engine/platform/GamesServiceTypes.h"

#include <memory>
#include <string_view>

namespace frost {

class LocalPictures {
  public:
    // The same id always gives the same picture. Transparent outside the badge.
    static std::shared_ptr<const GamesServiceImage> avatar(std::string_view userId, int size = 64);
};

}  // namespace frost
