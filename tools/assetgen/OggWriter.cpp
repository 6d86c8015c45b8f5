/*
 * Encodes interleaved float samples as an Ogg Vorbis file with libvorbisenc in variable bit rate
 * mode. Encoder holds the libvorbis and libogg state for one call, and write() drives it in a
 * fixed order. It checks the format, sets up the encoder, writes the three header packets on pages
 * of their own, then feeds the audio in blocks of up to kBlock frames. Each time, it pulls
 * analysed blocks out as packets and pages until the end-of-stream page has been written.
 */
#include "tools/assetgen/OggWriter.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr int kStreamSerial = 0x45464C50; // fixed: output must not depend on chance
constexpr long kBlock = 1024;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Owns the libvorbis and libogg state of one encode and clears it in reverse order.
struct Encoder {
    vorbis_info vi{};
    vorbis_comment vc{};
    vorbis_dsp_state vd{};
    vorbis_block vb{};
    ogg_stream_state os{};
    // Set only once the analysis, block and stream state exist, so a format the encoder rejects
    // clears just the info and comment state.
    bool dsp = false;

    Encoder() {
        vorbis_info_init(&vi);
        vorbis_comment_init(&vc);
    }
    ~Encoder() {
        if (dsp) {
            ogg_stream_clear(&os);
            vorbis_block_clear(&vb);
            vorbis_dsp_clear(&vd);
        }
        vorbis_comment_clear(&vc);
        vorbis_info_clear(&vi);
    }
};

void writePage(std::FILE* f, const ogg_page& page, const std::string& path) {
    if (std::fwrite(page.header, 1, std::size_t(page.header_len), f) != std::size_t(page.header_len) ||
        std::fwrite(page.body, 1, std::size_t(page.body_len), f) != std::size_t(page.body_len)) {
        throw std::runtime_error(path + ": write failed");
    }
}

} // namespace

void OggWriter::write(const std::string& path, const std::vector<float>& samples, int channels, int rate,
                      float quality) {
    // Only mono and stereo are accepted.
    if (channels < 1 || channels > 2 || rate <= 0) throw std::invalid_argument(path + ": bad audio format");
    Encoder enc;
    if (vorbis_encode_init_vbr(&enc.vi, channels, rate, quality) != 0) {
        throw std::runtime_error(path + ": vorbis encoder rejected the format");
    }
    vorbis_analysis_init(&enc.vd, &enc.vi);
    vorbis_block_init(&enc.vd, &enc.vb);
    ogg_stream_init(&enc.os, kStreamSerial);
    enc.dsp = true;

    // The file is opened only after the encoder has accepted the format, so a rejected format
    // leaves no file behind.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) throw std::runtime_error(path + ": cannot open for writing");

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&enc.vd, &enc.vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&enc.os, &header);
    ogg_stream_packetin(&enc.os, &comments);
    ogg_stream_packetin(&enc.os, &codebooks);
    // Flushing puts the headers on their own pages before any audio packet is paged.
    ogg_page page;
    while (ogg_stream_flush(&enc.os, &page) != 0) writePage(file.get(), page, path);

    // A trailing partial frame is dropped. For example, 2500 frames go in as blocks of 1024, 1024
    // and 452; then n is 0.
    const long frames = long(samples.size()) / channels;
    long done = 0;
    bool eos = false;
    while (!eos) {
        const long n = std::min(kBlock, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&enc.vd, int(n));
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = std::clamp(samples[std::size_t((done + i) * channels + c)], -1.0f, 1.0f);
            vorbis_analysis_wrote(&enc.vd, int(n));
            done += n;
        } else {
            // Writing zero frames tells the encoder the input has ended, so it releases its last
            // blocks and marks the final packet as the end of the stream.
            vorbis_analysis_wrote(&enc.vd, 0);
        }
        while (vorbis_analysis_blockout(&enc.vd, &enc.vb) == 1) {
            vorbis_analysis(&enc.vb, nullptr);
            vorbis_bitrate_addblock(&enc.vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&enc.vd, &packet)) {
                ogg_stream_packetin(&enc.os, &packet);
                // Once the end-of-stream page is out, no further pages are taken.
                while (!eos && ogg_stream_pageout(&enc.os, &page) != 0) {
                    writePage(file.get(), page, path);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        // This flushes whatever the stream still holds in case pageout left the last page
        // buffered; eos is then forced so the loop ends even if no page was flushed.
        if (n <= 0 && !eos) {
            // Everything was handed over and the last page is out.
            while (ogg_stream_flush(&enc.os, &page) != 0) {
                writePage(file.get(), page, path);
                if (ogg_page_eos(&page)) eos = true;
            }
            eos = true;
        }
    }
}

} // namespace assetgen
