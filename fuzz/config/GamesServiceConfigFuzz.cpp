// Any games-service configuration: identifiers or none.
#include "ConfigJsonFuzz.h"

#include "engine/core/Log.h"
#include "game/services/GamesServiceIdentifiers.h"

#include <cstdlib>

// A refused input passes. An accepted configuration is checked entry by entry, and an achievement
// with an empty identifier aborts, which the fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    frost::log::setEchoToStderr(false);
    auto ids = VELKT::Services::GamesServiceIdentifiers::FromJson(fuzz::TextOf(data, size));
    if (ids) {
        for (const auto& [achievement, id] : ids->achievements)
            if (id.empty()) std::abort();  // empty identifiers are refused
    }
    return 0;
}
