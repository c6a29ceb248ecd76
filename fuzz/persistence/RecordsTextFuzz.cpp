// Any "records" text: no crash, and the text written from what was read reads back
// to the same text.
#include "game/persistence/SaveData.h"
#include "game/persistence/TextSplit.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using VELKT::SaveData;
using VELKT::TextSplit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SaveData read(TextSplit::Split(text, '\n'));
    std::string written = read.ToString();
    if (SaveData(TextSplit::Split(written, '\n')).ToString() != written) std::abort();

    read.SetLevelRecord(0, 100, 60.5f);
    VELKT::InGameStatistics game;
    game.defeatedSnowmans = 3;
    read.AddStatistics(&game, 1.5f);
    (void)read.Plays();
    (void)read.TotalScore();
    (void)read.TotalTime();
    return 0;
}
