#pragma once
// Ogg Vorbis files taken apart and put back together, for tests of what a decoder is
// given: the three header packets of a file's first stream can be edited (the sample
// rate, the channels, codebooks added after its own), and its audio pages are kept as
// they are, renumbered and checksummed again under the serial number they are written
// with, so that one file can be chained to itself as links of a longer one.

#include <ogg/ogg.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/VorbisHeaders.hpp"

namespace testrig {

struct VorbisParts {
    std::vector<std::string> headers; // identification, comment, setup
    std::vector<std::string> audio;   // the pages after the headers, whole
};

// The header packets and audio pages of the file's first stream.
inline VorbisParts vorbisParts(std::string_view file) {
    VorbisParts parts;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(file.size()));
    std::memcpy(buffer, file.data(), file.size());
    ogg_sync_wrote(&sync, static_cast<long>(file.size()));
    ogg_stream_state stream;
    bool begun = false;
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        if (!begun) ogg_stream_init(&stream, ogg_page_serialno(&page));
        begun = true;
        if (ogg_page_serialno(&page) != stream.serialno) continue;
        if (parts.headers.size() == 3) {
            parts.audio.emplace_back(std::string(reinterpret_cast<char*>(page.header), static_cast<std::size_t>(page.header_len)) +
                                     std::string(reinterpret_cast<char*>(page.body), static_cast<std::size_t>(page.body_len)));
            continue;
        }
        ogg_stream_pagein(&stream, &page);
        ogg_packet packet;
        while (parts.headers.size() < 3 && ogg_stream_packetout(&stream, &packet) == 1)
            parts.headers.emplace_back(reinterpret_cast<char*>(packet.packet), static_cast<std::size_t>(packet.bytes));
    }
    if (begun) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    if (parts.headers.size() < 3) throw std::runtime_error("not an Ogg Vorbis file");
    return parts;
}

// The parts as one logical stream of that serial number: the identification header on
// a page of its own, the other two ending a page, then the audio pages.
inline std::string vorbisFile(const VorbisParts& parts, int serial) {
    std::string out;
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);
    ogg_page page;
    const auto take = [&] { out.append(reinterpret_cast<char*>(page.header), static_cast<std::size_t>(page.header_len))
                                .append(reinterpret_cast<char*>(page.body), static_cast<std::size_t>(page.body_len)); };
    for (std::size_t k = 0; k < parts.headers.size(); ++k) {
        std::string bytes = parts.headers[k];
        ogg_packet packet{};
        packet.packet = reinterpret_cast<unsigned char*>(bytes.data());
        packet.bytes = static_cast<long>(bytes.size());
        packet.b_o_s = k == 0;
        packet.packetno = static_cast<ogg_int64_t>(k);
        ogg_stream_packetin(&stream, &packet);
        if (k == 0 || k + 1 == parts.headers.size())
            while (ogg_stream_flush(&stream, &page)) take();
    }
    long sequence = stream.pageno;
    ogg_stream_clear(&stream);
    for (std::string raw : parts.audio) {
        for (int k = 0; k < 4; ++k) {
            raw[14 + static_cast<std::size_t>(k)] = static_cast<char>((static_cast<std::uint32_t>(serial) >> (8 * k)) & 0xFF);
            raw[18 + static_cast<std::size_t>(k)] = static_cast<char>((static_cast<std::uint32_t>(sequence) >> (8 * k)) & 0xFF);
        }
        ++sequence;
        const long headerLength = 27 + static_cast<unsigned char>(raw[26]);
        ogg_page audio{reinterpret_cast<unsigned char*>(raw.data()), headerLength,
                       reinterpret_cast<unsigned char*>(raw.data()) + headerLength, static_cast<long>(raw.size()) - headerLength};
        ogg_page_checksum_set(&audio);
        out += raw;
    }
    return out;
}

// The identification header declaring other channels and another sample rate.
inline void declare(VorbisParts& parts, int channels, std::uint32_t rate) {
    std::string& id = parts.headers[0];
    id[11] = static_cast<char>(channels);
    for (int k = 0; k < 4; ++k) id[12 + static_cast<std::size_t>(k)] = static_cast<char>((rate >> (8 * k)) & 0xFF);
}

// The audio pages declaring a length of `frames` (their granule positions): the last
// page that, the others no more than that.
inline void declareFrames(VorbisParts& parts, std::uint64_t frames) {
    for (std::string& page : parts.audio) {
        std::uint64_t granule = 0;
        for (int k = 7; k >= 0; --k) granule = (granule << 8) | static_cast<unsigned char>(page[6 + static_cast<std::size_t>(k)]);
        if (&page != &parts.audio.back() && granule <= frames) continue;
        for (int k = 0; k < 8; ++k) page[6 + static_cast<std::size_t>(k)] = static_cast<char>((frames >> (8 * k)) & 0xFF);
    }
}

// `count` codebooks of `entries` entries each added after the setup header's own, which
// nothing refers to: each is a run of codes of one length, with no lookup table, 13
// bytes or so however many entries it declares.
inline void addCodebooks(VorbisParts& parts, int count, std::uint32_t entries) {
    const std::string& setup = parts.headers[2];
    const std::optional<platform::VorbisHeaders::Codebooks> own = platform::VorbisHeaders::readCodebooks(setup);
    if (!own || own->count + count > 256) throw std::runtime_error("no room for the codebooks");
    std::vector<bool> bits;
    const auto put = [&](std::uint64_t value, int width) {
        for (int k = 0; k < width; ++k) bits.push_back((value >> k) & 1);
    };
    const auto copy = [&](std::size_t from, std::size_t to) {
        for (std::size_t b = from; b < to; ++b) bits.push_back((static_cast<unsigned char>(setup[b / 8]) >> (b % 8)) & 1);
    };
    const auto bitsOf = [](std::uint64_t v) {
        int n = 0;
        for (; v; v >>= 1) ++n;
        return n;
    };
    put(static_cast<std::uint64_t>(own->count + count - 1), 8);
    copy(64, own->endBit);
    for (int k = 0; k < count; ++k) {
        put(0x564342, 24);
        put(1, 16);                  // dimensions
        put(entries, 24);
        put(1, 1);                   // ordered
        put(static_cast<std::uint64_t>(bitsOf(entries - 1) - 1), 5); // every code this long
        put(entries, bitsOf(entries)); // all entries in one run
        put(0, 4);                   // no lookup table
    }
    copy(own->endBit, setup.size() * 8);
    std::string rebuilt = setup.substr(0, 7);
    rebuilt.resize(7 + (bits.size() + 7) / 8, '\0');
    for (std::size_t b = 0; b < bits.size(); ++b)
        if (bits[b]) rebuilt[7 + b / 8] = static_cast<char>(rebuilt[7 + b / 8] | (1 << (b % 8)));
    parts.headers[2] = rebuilt;
}

} // namespace testrig
