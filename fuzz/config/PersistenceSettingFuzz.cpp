// Any persistence setting (the save files' key and IV): a key pair that seals and
// opens a text again, or none.
#include "ConfigJsonFuzz.h"

#include "engine/core/Log.h"
#include "game/persistence/SaveFileCrypto.h"
#include "game/persistence/SaveFileEnvelope.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    frost::log::setEchoToStderr(false);
    auto crypto = VELKT::SaveFileCrypto::FromJson(fuzz::TextOf(data, size));
    if (!crypto) return 0;
    auto sealed = VELKT::SaveFileEnvelope::Seal("cookies;5\n", *crypto);
    if (!sealed || VELKT::SaveFileEnvelope::Open(*sealed, *crypto) != "cookies;5\n") std::abort();
    return 0;
}
