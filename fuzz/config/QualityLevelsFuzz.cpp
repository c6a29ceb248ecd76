// Any quality-levels file: a table or a refusal with a reason.
#include "ConfigJsonFuzz.h"

#include "game/shared/QualityLevels.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<VELKT::QualityLevel> levels;
    std::string error;
    if (!VELKT::QualityLevels::Parse(fuzz::TextOf(data, size), levels, error) && error.empty())
        std::abort();
    return 0;
}
