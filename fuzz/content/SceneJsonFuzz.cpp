// Any scene file: refused with a file, a JSON path and a reason, or built; never a
// crash or an exception out of the loader. Built scenes stay asleep: this is about
// reading the file, not about running whatever it describes.
#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static frost::SceneLoader* loader = [] {
        frost::log::setMinimumLevel(frost::LogLevel::Error);
        frost::log::setEchoToStderr(false);
        snowball::registerAllComponents();
        return new frost::SceneLoader(frost::SceneLoader::findContentRoot());
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    frost::LoadError error;
    auto built = loader->buildFromText(text, "Fuzz", "scenes/Fuzz.json", error);
    if (!built && (error.file != "scenes/Fuzz.json" || error.reason.empty())) std::abort();
    return 0;
}
