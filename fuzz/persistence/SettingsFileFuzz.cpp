// Any "config" text: no crash, and whatever it sets writes back as a text that
// sets exactly the same.
#include "game/ui/menu/SettingsFile.h"
#include "game/ui/menu/SettingsValues.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using VELKT::UI::Menu::SettingsFile;
using VELKT::UI::Menu::SettingsValues;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SettingsValues first;
    if (!SettingsFile::Apply(text, first)) return 0;
    std::string written = SettingsFile::Build(first);
    SettingsValues second;
    if (!SettingsFile::Apply(written, second)) std::abort();
    if (SettingsFile::Build(second) != written) std::abort();
    return 0;
}
