// Any input-bindings file: actions or a refusal with a reason.
#include "ConfigJsonFuzz.h"

#include "engine/input/InputBindingsFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto actions = frost::InputBindingsFile::parse(fuzz::TextOf(data, size), error);
    if (!actions && error.empty()) std::abort();
    return 0;
}
