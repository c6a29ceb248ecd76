// Opens web and store addresses in the platform's browser or store app, but
// only those the game configured: nothing from outside can make it open one.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace frost {

class UrlOpener {
  public:
    // Defaults to SDL_OpenURL; tests put a recorder here.
    using Opener = std::function<bool(const std::string& url)>;

    explicit UrlOpener(std::vector<std::string> allowed, Opener opener = {});

    // False (and one log line) for an address not on the list, or when the
    // platform could not open it.
    bool open(const std::string& url) const;
    bool allows(const std::string& url) const;

  private:
    std::vector<std::string> allowed_;
    Opener opener_;
};

}  // namespace frost
