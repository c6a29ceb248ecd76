/*
 * Resolves the game's folder, with the override ahead of the per-user one. All settings sit in one
 * shared State; path() asks SDL on first need and keeps the answer, and file() builds on path().
 * The override is not cached: its folder is created again, if need be, on each query.
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <system_error>

namespace frost {
namespace {

struct State {
    std::string organization;
    std::string application = "frost";
    std::filesystem::path override;
    // No value means not asked yet. A failed lookup is stored as an empty path and not repeated
    // until setApplication() resets it.
    std::optional<std::filesystem::path> perUser;  // cached after the first query
};

State& state() {
    static State s;
    return s;
}

// SDL reads XDG_DATA_HOME itself; an empty value is hidden from it for the call only.
class HideEmptyXdgDataHome {
  public:
    HideEmptyXdgDataHome() {
        const char* value = std::getenv("XDG_DATA_HOME");
        // True only for a variable that is set but empty; an unset one or a real value is left
        // alone, here and in the destructor.
        hidden_ = value && !*value;
        if (hidden_) unsetenv("XDG_DATA_HOME");
    }
    ~HideEmptyXdgDataHome() {
        if (hidden_) setenv("XDG_DATA_HOME", "", 1);
    }
    HideEmptyXdgDataHome(const HideEmptyXdgDataHome&) = delete;
    HideEmptyXdgDataHome& operator=(const HideEmptyXdgDataHome&) = delete;

  private:
    bool hidden_ = false;
};

}  // namespace

void DataFolder::setApplication(std::string organization, std::string application) {
    State& s = state();
    s.organization = std::move(organization);
    s.application = std::move(application);
    // The cached folder was made from the old names.
    s.perUser.reset();
}

void DataFolder::setOverride(std::filesystem::path folder) {
    state().override = std::move(folder);
}

std::filesystem::path DataFolder::path() {
    State& s = state();
    if (!s.override.empty()) {
        // A failure to create the folder is dropped and the path returned all the same.
        std::error_code ignored;
        std::filesystem::create_directories(s.override, ignored);
        return s.override;
    }
    if (!s.perUser) s.perUser = perUserFolder();
    return *s.perUser;
}

std::filesystem::path DataFolder::file(std::string_view name) {
    // The name has to be relative: joining an absolute one would discard the folder.
    return path() / name;
}

std::filesystem::path DataFolder::perUserFolder() {
    const State& s = state();
    char* raw = nullptr;
    {
        // The inner block ends the guard right after the SDL call, which restores the variable.
        HideEmptyXdgDataHome guard;
        raw = SDL_GetPrefPath(s.organization.c_str(), s.application.c_str());
    }
    if (!raw) {
        log::error(std::string("Data folder failed: ") + SDL_GetError());
        return {};
    }
    std::filesystem::path folder(raw);
    SDL_free(raw);
    // "/a/b/" has no file name, so its parent path "/a/b" is the same folder without the
    // separator.
    if (!folder.has_filename()) folder = folder.parent_path();  // SDL ends it with a separator
    return folder;
}

}  // namespace frost
