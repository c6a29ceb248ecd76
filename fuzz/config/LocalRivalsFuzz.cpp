// Any local-rivals file: rivals or none.
#include "ConfigJsonFuzz.h"

#include "engine/core/Log.h"
#include "engine/platform/local/LocalRivals.h"

// The result is dropped: the run fails if the reader crashes or lets an exception escape.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    frost::log::setEchoToStderr(false);
    (void)frost::LocalRivals::fromJson(fuzz::TextOf(data, size));
    return 0;
}
