// The per-user folder where the game keeps its files. `--data-dir` overrides it;
// otherwise it is SDL's preference path for the application.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace frost {

class DataFolder {
  public:
    // Names the per-user folder (on desktop: $XDG_DATA_HOME/<organization>/<application>).
    // Call once at start-up, before the first path().
    static void setApplication(std::string organization, std::string application);

    // A non-empty folder replaces the per-user one (created when missing); empty clears it.
    static void setOverride(std::filesystem::path folder);

    // The override, else the per-user folder; empty when neither can be had.
    static std::filesystem::path path();
    // path() joined with a bare file name.
    static std::filesystem::path file(std::string_view name);

    // SDL's preference folder, created when missing; empty (and one log line) on failure.
    // XDG_DATA_HOME set but empty counts as unset: SDL would otherwise use the root folder.
    static std::filesystem::path perUserFolder();
};

}  // namespace frost
