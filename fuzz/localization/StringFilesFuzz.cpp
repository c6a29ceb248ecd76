// A string-table file or the locale list, as the files are: read or refused with
// the readers' own exception, never a crash.
#include "engine/localization/LocaleCatalogue.h"
#include "engine/localization/StringTable.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        (void)frost::FUZZ_READER::parse(input);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
