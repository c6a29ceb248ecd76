/*
 * Encodes interleaved float samples as variable-bitrate Vorbis and writes them to a file in Ogg
 * pages. Samples go to the analysis in chunks, come back as blocks, become packets and are
 * collected into pages. The three header packets have to be written before any audio.
 */
#include "OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

namespace forge {

bool writeOgg(const std::filesystem::path& file, const std::vector<float>& samples, int channels,
              int sampleRate, float quality, std::string& error) {
    // The pointer closes the file on every return path.
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.string().c_str(), "wb"), std::fclose);
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, sampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        error = "the Vorbis encoder refused the format";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "sound-forge");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x5eed);  // a fixed serial keeps the output reproducible

    auto writePage = [&](ogg_page& page) {
        std::fwrite(page.header, 1, size_t(page.header_len), out.get());
        std::fwrite(page.body, 1, size_t(page.body_len), out.get());
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing puts the headers on pages of their own, so audio starts on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) writePage(page);

    // Counts whole frames; channels must not be zero.
    size_t frames = samples.size() / size_t(channels), at = 0;
    const size_t chunk = 4096;
    bool done = false;
    while (!done) {
        size_t n = std::min(chunk, frames - at);
        if (n == 0) {
            // Writing zero frames tells the encoder that the input has ended, so it hands out its
            // remaining blocks.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            // The library wants one array per channel, so the samples are split up here.
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] =
                        std::clamp(samples[(at + i) * size_t(channels) + size_t(c)], -1.0f, 1.0f);
            vorbis_analysis_wrote(&dsp, int(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here, because the bitrate manager delivers them below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    writePage(page);
                    if (ogg_page_eos(&page)) done = true;
                }
            }
        }
        // Ends the loop even if no end-of-stream page came out; the flush below writes what is
        // left.
        if (n == 0) done = true;
    }
    while (ogg_stream_flush(&stream, &page)) writePage(page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    // Cleared last, since the encoder state refers to it.
    vorbis_info_clear(&info);
    return true;
}

}  // namespace forge
