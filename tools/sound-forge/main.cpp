// sound-forge: writes every sound of the game as Ogg Vorbis into a folder.
//   sound-forge OUTPUT_DIR SOUNDFONT.sf2
// Effects are synthesised; music is rendered from carol note data through
// FluidSynth. The same inputs give the same files.
#include "Carols.h"
#include "Effects.h"
#include "MusicRenderer.h"
#include "OggEncoder.h"

#include <cstdio>
#include <filesystem>
#include <string>

// Runs two passes into one output folder: first the mono effects, each variant synthesised,
// normalised and encoded, then the stereo carols, rendered once per layer. Both passes share the
// error string, which is printed when a step reports failure. The first such failure ends the run
// with 1, leaving files already written in place.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sound-forge OUTPUT_DIR SOUNDFONT.sf2\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    std::string error;
    int written = 0;
    uint32_t seed = 1;
    for (const forge::Effect& e : forge::effects()) {
        for (int v = 1; v <= e.variants; ++v) {
            // The counter runs on across effects and variants, so inserting one reseeds all that
            // follow. The product wraps at 32 bits: seed 1 gives 2654435761, seed 2 gives
            // 1013904226.
            forge::Synth synth(seed++ * 2654435761u);
            forge::Buffer b = e.make(synth, v);
            forge::normalize(b, 0.8f);
            auto file = out / (e.name + "_" + std::to_string(v) + ".ogg");
            if (!forge::writeOgg(file, b, 1, forge::kRate, 0.4f, error)) {
                std::fprintf(stderr, "sound-forge: %s\n", error.c_str());
                return 1;
            }
            ++written;
        }
    }
    int track = 0;
    for (const forge::Carol& c : forge::carols()) {
        for (auto layer : {forge::Layer::Base, forge::Layer::Intense}) {
            std::vector<float> music = forge::renderCarol(c, layer, argv[2], error);
            // An empty buffer is the renderer's failure signal.
            if (music.empty()) {
                std::fprintf(stderr, "sound-forge: %s\n", error.c_str());
                return 1;
            }
            // Numbers follow the order of carols(), starting with Music0Base and Music0Intense, so
            // reordering carols renames their files.
            std::string name = "Music" + std::to_string(track) +
                               (layer == forge::Layer::Base ? "Base" : "Intense");
            if (!forge::writeOgg(out / (name + ".ogg"), music, 2, forge::kMusicRate, 0.3f, error)) {
                std::fprintf(stderr, "sound-forge: %s\n", error.c_str());
                return 1;
            }
            ++written;
        }
        ++track;
    }
    std::printf("sound-forge: %d sounds in %s\n", written, out.string().c_str());
    return 0;
}
