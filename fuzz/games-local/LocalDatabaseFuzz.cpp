// Any file where the local games service keeps its database: used, set aside as
// damaged, or kept in memory, and every query answers or fails without a crash.
#include "engine/core/Log.h"
#include "engine/platform/local/LocalGamesStore.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        frost::log::setEchoToStderr(false);
        // A memory-backed folder where there is one: SQLite flushes every write.
        fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        static fs::path f = base / ("snowball-database-fuzz-" + std::to_string(getpid()));
        fs::create_directories(f);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(f, ignored);
        });
        return f;
    }();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove(entry.path(), ec);
    std::ofstream(folder / frost::LocalGamesStore::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    frost::LocalGamesStore store(folder);
    if (!store.ok()) return 0;
    (void)store.signedOut();
    (void)store.achievements();
    (void)store.userName(store.player().id);
    (void)store.ranked("board", false);
    (void)store.ranked("board", true);
    store.reportProgress("achievement", 50.0);
    store.reportScore("board", store.player().id, 1234);
    return 0;
}
