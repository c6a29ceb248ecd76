/*
 * Converts between float samples and WAV bytes, building or parsing the whole file in memory. The
 * writer emits a fixed 44-byte header followed by the samples; the reader walks the chunks, so it
 * also accepts files that carry extra ones. Multi-byte values go through the put and get helpers,
 * which spell out little-endian order and so do not depend on the host.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace frost {
namespace {
void put32(std::vector<char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}
void put16(std::vector<char>& out, uint16_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}
uint32_t get32(const unsigned char* p) {
    // The top byte is widened first, because shifting it as an int could run into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t get16(const unsigned char* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
}  // namespace

bool writeWav(const std::filesystem::path& file, const WavData& wav, std::string& error) {
    uint32_t dataBytes = uint32_t(wav.samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte tag and size field: 44 - 8 = 36, plus the data.
    put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, uint16_t(wav.channels));
    put32(out, uint32_t(wav.sampleRate));
    // Bytes per second, then bytes per frame: stereo at 48000 Hz gives 192000 and 4.
    put32(out, uint32_t(wav.sampleRate * wav.channels * 2));
    put16(out, uint16_t(wav.channels * 2));
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataBytes);
    // Scaling by 32767 is symmetric: 1 becomes 32767 and -1 becomes -32767, so -32768 is not
    // written.
    for (float s : wav.samples)
        put16(out, uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));

    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!f || !f.write(out.data(), std::streamsize(out.size()))) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool readWav(const std::filesystem::path& file, WavData& wav, std::string& error) {
    std::ifstream f(file, std::ios::binary);
    std::vector<unsigned char> in((std::istreambuf_iterator<char>(f)),
                                  std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as empty and ends here too, with the same message.
    if (in.size() < 12 || std::memcmp(in.data(), "RIFF", 4) ||
        std::memcmp(in.data() + 8, "WAVE", 4)) {
        error = "not a WAV file: " + file.string();
        return false;
    }
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= in.size();) {
        uint32_t size = get32(&in[at + 4]);
        const unsigned char* body = &in[at + 8];
        // A chunk that claims more bytes than remain ends the search, so the body is not read past
        // the buffer.
        if (at + 8 + size > in.size()) break;
        if (!std::memcmp(&in[at], "fmt ", 4) && size >= 16) {
            if (get16(body) != 1 || get16(body + 14) != 16) break;
            wav.channels = get16(body + 2);
            wav.sampleRate = int(get32(body + 4));
            haveFormat = wav.channels > 0;
        } else if (!std::memcmp(&in[at], "data", 4) && haveFormat) {
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = float(int16_t(get16(body + 2 * i))) / 32767.0f;
            return true;
        }
        // Chunks are padded to an even length, so a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    error = "no 16-bit PCM data in " + file.string();
    return false;
}

}  // namespace frost
