// Any template file, read as the loader reads one from the content folder: refused
// with a file, a JSON path and a reason, or built; never a crash.
#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneLoader.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A content folder whose templates are the game's own plus the one being fuzzed,
// so fuzzed templates can still name the real ones.
std::filesystem::path FuzzContentRoot() {
    namespace fs = std::filesystem;
    static fs::path root =
        fs::temp_directory_path() / ("snowball-template-fuzz-" + std::to_string(getpid()));
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    });
    fs::create_directories(root / "templates");
    fs::path real = frost::SceneLoader::findContentRoot() / "templates";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(real, ec))
        fs::create_symlink(entry.path(), root / "templates" / entry.path().filename(), ec);
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = [] {
        frost::log::setMinimumLevel(frost::LogLevel::Error);
        frost::log::setEchoToStderr(false);
        snowball::registerAllComponents();
        return FuzzContentRoot();
    }();
    std::ofstream(root / "templates" / "Fuzzed.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    frost::SceneLoader loader(root);  // a fresh loader: no template cached from the last input
    frost::Scene scene("Fuzz");
    frost::LoadError error;
    frost::Object* made = loader.loadTemplate("Fuzzed", scene, error);
    if (!made && error.reason.empty()) std::abort();
    return 0;
}
