// The one way the game finds and reads its data (scenes, templates, configs,
// string tables, fonts, sounds): SDL file streams, which read files on the
// desktop and packaged assets on Android.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace frost {

class ContentReader {
  public:
    // Where content lies, decided once per process, in this order:
    //   $SNOWBALL_CONTENT_DIR (when set and not empty);
    //   share/snowball-siege beside the executable's bin/ folder (an installed game);
    //   the source tree this engine was built from (developer builds, any build folder);
    //   on Android, the APK's assets (an empty root: paths are asset names).
    static std::filesystem::path root();
    // Where `relative` lies under root(); "config/input-bindings.json" and the like.
    static std::filesystem::path path(const std::filesystem::path& relative);
    // Replaces the root for this process (tools and tests); an empty path asks again.
    static void setRoot(std::filesystem::path root);

    // Where build products lie (the generated sounds), decided once per process:
    //   $SNOWBALL_GENERATED_DIR (when set and not empty);
    //   share/snowball-siege beside the executable's bin/ folder (installed beside the content);
    //   the build folder this engine was built in (developer builds, any build folder);
    //   on Android, the APK's assets.
    static std::filesystem::path generatedRoot();
    static std::filesystem::path generatedPath(const std::filesystem::path& relative);
    static void setGeneratedRoot(std::filesystem::path root);  // an empty path asks again

    // The file names a folder's "index.txt" lists, one a line (blank lines and
    // "#" comments skipped). Packaged assets cannot be listed, so folders that are
    // read whole carry an index. Empty, with `reason` set, when it cannot be read.
    static std::vector<std::string> index(const std::filesystem::path& folder, std::string& reason);

    // Largest file read() accepts; real content is far smaller.
    static constexpr size_t kMaxBytes = size_t{256} << 20;

    // Reads a whole file. On failure returns false and sets `reason` ("no such
    // file", "permission denied", "is a folder", "cannot read", "too large").
    static bool read(const std::filesystem::path& file, std::string& out, std::string& reason);
    static std::optional<std::string> read(const std::filesystem::path& file);
    // Whether a readable file (not a folder) is there.
    static bool exists(const std::filesystem::path& file);

    // The folders this build knows, for messages: installed, source tree, build folder.
    static std::filesystem::path installedRoot();
    static std::filesystem::path sourceRoot();
    static std::filesystem::path buildRoot();
};

}  // namespace frost
