// Note data of public-domain Christmas carols, as written in the hymnals
// of the nineteenth century (melody and one chord per bar).
#pragma once

#include <string>
#include <vector>

namespace forge {

struct Note {
    float beat;    // from the start of the tune
    float length;  // beats
    int key;       // MIDI note number
};

struct Carol {
    std::string name;
    float bpm;
    int beatsPerBar;
    std::vector<Note> melody;
    std::vector<std::vector<int>> chords;  // per bar: MIDI notes, root first (octave 3)
    float beats() const { return float(beatsPerBar * int(chords.size())); }
};

const std::vector<Carol>& carols();

}  // namespace forge
