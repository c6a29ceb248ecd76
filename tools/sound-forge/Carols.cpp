/*
 * Turns carols written as short strings into timed notes and chords. carols() builds the list on
 * its first call; make sends each melody through parseMelody and each chord line through
 * parseChords. Notes carry a start and length in beats and a MIDI key number, while chords go by
 * bar, so a carol needs as many chords as its melody fills bars. The parsers expect well-formed
 * text with capital note letters.
 */
#include "Carols.h"

#include <sstream>
#include <stdexcept>

namespace forge {
namespace {

// "E4 G4:1.5 R:0.5 F#4" - note name, octave, ':' beats (1 when left out); R rests.
std::vector<Note> parseMelody(const std::string& text) {
    // Semitones above C, indexed by letter from A. Octaves begin at C, so A and B stand highest.
    static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    std::vector<Note> out;
    std::istringstream in(text);
    std::string token;
    float beat = 0.0f;
    while (in >> token) {
        float length = 1.0f;
        // The length is read before the token is cut: "F#4:0.5" gives 0.5 and leaves "F#4".
        if (auto colon = token.find(':'); colon != std::string::npos) {
            length = std::stof(token.substr(colon + 1));
            token = token.substr(0, colon);
        }
        if (token != "R") {
            int key = semitone[token[0] - 'A'];
            size_t at = 1;
            // F#4 becomes 5 + 1 = 6, then 12 * (4 + 1) + 6 = 66; C4 is 60.
            if (token[at] == '#') ++key, ++at;
            if (token[at] == 'b') --key, ++at;
            int octave = std::stoi(token.substr(at));
            out.push_back({beat, length, 12 * (octave + 1) + key});
        }
        // Rests advance the time as well, which is how "R:2" delays the first note.
        beat += length;
    }
    return out;
}

// "C F G7 Am D7" - one chord per bar.
std::vector<std::vector<int>> parseChords(const std::string& text) {
    static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};
    std::vector<std::vector<int>> out;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        // Roots lie between 48 and 59, the octave below C4.
        int root = 48 + semitone[token[0] - 'A'];
        size_t at = 1;
        // A chord may be a single letter, so each further character is tested for first. Only
        // sharps are read here, so write A# for B flat.
        if (at < token.size() && token[at] == '#') ++root, ++at;
        bool minor = at < token.size() && token[at] == 'm';
        if (minor) ++at;
        bool seventh = at < token.size() && token[at] == '7';
        // Am gives 57, 60, 64, and G7 gives 55, 59, 62 with 65 added below.
        std::vector<int> chord = {root, root + (minor ? 3 : 4), root + 7};
        if (seventh) chord.push_back(root + 10);
        out.push_back(chord);
    }
    return out;
}

Carol make(std::string name, float bpm, int beatsPerBar, const std::string& melody,
           const std::string& chords) {
    Carol c{std::move(name), bpm, beatsPerBar, parseMelody(melody), parseChords(chords)};
    return c;
}

}  // namespace

// JingleBells shows the match to keep when adding a carol: 64 beats at 4 per bar are 16 bars, with
// 16 chords. An upbeat is filled with a rest, as in "R:2 G4" at 3 beats per bar.
const std::vector<Carol>& carols() {
    static const std::vector<Carol> all = {
        make("JingleBells", 150, 4,
             "E4 E4 E4:2 E4 E4 E4:2 E4 G4 C4:1.5 D4:0.5 E4:4 "
             "F4 F4 F4:1.5 F4:0.5 F4 E4 E4 E4:0.5 E4:0.5 E4 D4 D4 E4 D4:2 G4:2 "
             "E4 E4 E4:2 E4 E4 E4:2 E4 G4 C4:1.5 D4:0.5 E4:4 "
             "F4 F4 F4:1.5 F4:0.5 F4 E4 E4 E4:0.5 E4:0.5 G4 G4 F4 D4 C4:4",
             "C C C C F C D7 G7 C C C C F C G7 C"),
        make(
            "DeckTheHalls", 120, 4,
            "G4:1.5 F4:0.5 E4 D4 C4 D4 E4 C4 D4:0.5 E4:0.5 F4:0.5 D4:0.5 E4:1.5 D4:0.5 C4 B3 C4:2 "
            "G4:1.5 F4:0.5 E4 D4 C4 D4 E4 C4 D4:0.5 E4:0.5 F4:0.5 D4:0.5 E4:1.5 D4:0.5 C4 B3 C4:2 "
            "D4:1.5 E4:0.5 F4 D4 E4:1.5 F4:0.5 G4 D4 E4:0.5 F#4:0.5 G4 A4:0.5 B4:0.5 C5 B4 A4 G4:2 "
            "G4:1.5 F4:0.5 E4 D4 C4 D4 E4 C4 A4:0.5 A4:0.5 A4:0.5 A4:0.5 G4:1.5 F4:0.5 E4 D4 C4:2",
            "C C G7 C C C G7 C G7 C D7 G C C F C"),
        make("WeWishYouAMerryChristmas", 160, 3,
             "R:2 G4 C5 C5:0.5 D5:0.5 C5:0.5 B4:0.5 A4 A4 A4 D5 D5:0.5 E5:0.5 D5:0.5 C5:0.5 B4 G4 "
             "G4 "
             "E5 E5:0.5 F5:0.5 E5:0.5 D5:0.5 C5 A4 G4:0.5 G4:0.5 A4 D5 B4 C5:2 G4 "
             "C5 C5 C5 B4:2 B4 C5 B4 A4 G4:2 D5 E5 D5:0.5 D5:0.5 C5:0.5 C5:0.5 G5 G4 G4:0.5 G4:0.5 "
             "A4 D5 B4 C5:3",
             "C C F D7 G E7 Am G7 C C G D7 G C C G7 C"),
        make("JoyToTheWorld", 108, 4,
             "C5:2 B4:1.5 A4:0.5 G4:3 F4 E4:2 D4:2 C4:3 G4 A4:3 A4 B4:3 B4 C5:3 C5 "
             "C5 B4 A4 G4 G4:1.5 F4:0.5 E4 C5 C5 B4 A4 G4 G4:1.5 F4:0.5 E4 E4 "
             "E4 E4 E4 E4:0.5 F4:0.5 G4:3 F4:0.5 E4:0.5 D4 D4 D4 D4:0.5 E4:0.5 F4:3 E4:0.5 D4:0.5 "
             "C4 C5:2 A4 G4:1.5 F4:0.5 E4 F4 E4:2 D4:2 C4:4",
             "C C G7 C F G C C C C C C C G7 G7 F C G7 C"),
    };
    return all;
}

}  // namespace forge
