#pragma once
// Ogg Vorbis files taken apart and put back together, for tests of what a decoder is
// given: the three header packets of a file's first stream can be edited (the sample
// rate, the channels, codebooks added after its own, a code length), and its audio pages
// are kept as they are, renumbered and checksummed again under the serial number they
// are written with, so that one file can be chained to itself as links of a longer one.
// Its audio packets can be laid anew in pages that end part way through packets, and
// pages damaged.

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <algorithm>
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

// Calls visit(page, stream) for each page of the file's first stream, in order:
// `stream` reads that stream's packets, and has not been given the page.
template <typename Visit> void forEachFirstStreamPage(std::string_view file, Visit visit) {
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
        if (ogg_page_serialno(&page) == stream.serialno) visit(page, stream);
    }
    if (begun) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
}

// The header packets and audio pages of the file's first stream.
inline VorbisParts vorbisParts(std::string_view file) {
    VorbisParts parts;
    forEachFirstStreamPage(file, [&](ogg_page& page, ogg_stream_state& stream) {
        if (parts.headers.size() == 3) {
            parts.audio.emplace_back(std::string(reinterpret_cast<char*>(page.header), static_cast<std::size_t>(page.header_len)) +
                                     std::string(reinterpret_cast<char*>(page.body), static_cast<std::size_t>(page.body_len)));
            return;
        }
        ogg_stream_pagein(&stream, &page);
        ogg_packet packet;
        while (parts.headers.size() < 3 && ogg_stream_packetout(&stream, &packet) == 1)
            parts.headers.emplace_back(reinterpret_cast<char*>(packet.packet), static_cast<std::size_t>(packet.bytes));
    });
    if (parts.headers.size() < 3) throw std::runtime_error("not an Ogg Vorbis file");
    return parts;
}

// The header packets as the first pages of a logical stream of that serial number: the
// identification header on a page of its own, the other two ending a page. `sequence`
// is set to the sequence number of the page to follow them.
inline std::string vorbisHeaderPages(const std::vector<std::string>& headers, int serial, long& sequence) {
    std::string out;
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);
    ogg_page page;
    const auto take = [&] { out.append(reinterpret_cast<char*>(page.header), static_cast<std::size_t>(page.header_len))
                                .append(reinterpret_cast<char*>(page.body), static_cast<std::size_t>(page.body_len)); };
    for (std::size_t k = 0; k < headers.size(); ++k) {
        std::string bytes = headers[k];
        ogg_packet packet{};
        packet.packet = reinterpret_cast<unsigned char*>(bytes.data());
        packet.bytes = static_cast<long>(bytes.size());
        packet.b_o_s = k == 0;
        packet.packetno = static_cast<ogg_int64_t>(k);
        ogg_stream_packetin(&stream, &packet);
        if (k == 0 || k + 1 == headers.size())
            while (ogg_stream_flush(&stream, &page)) take();
    }
    sequence = stream.pageno;
    ogg_stream_clear(&stream);
    return out;
}

// A whole page (header and body) given that serial and sequence number, its checksum
// set again.
inline void renumberPage(std::string& raw, int serial, long sequence) {
    for (int k = 0; k < 4; ++k) {
        raw[14 + static_cast<std::size_t>(k)] = static_cast<char>((static_cast<std::uint32_t>(serial) >> (8 * k)) & 0xFF);
        raw[18 + static_cast<std::size_t>(k)] = static_cast<char>((static_cast<std::uint32_t>(sequence) >> (8 * k)) & 0xFF);
    }
    const long headerLength = 27 + static_cast<unsigned char>(raw[26]);
    ogg_page page{reinterpret_cast<unsigned char*>(raw.data()), headerLength,
                  reinterpret_cast<unsigned char*>(raw.data()) + headerLength, static_cast<long>(raw.size()) - headerLength};
    ogg_page_checksum_set(&page);
}

// The parts as one logical stream of that serial number: the header pages, then the
// audio pages.
inline std::string vorbisFile(const VorbisParts& parts, int serial) {
    long sequence = 0;
    std::string out = vorbisHeaderPages(parts.headers, serial, sequence);
    for (std::string raw : parts.audio) {
        renumberPage(raw, serial, sequence++);
        out += raw;
    }
    return out;
}

// The file's first stream with its audio packets laid anew in pages of `segments` lacing
// values each (a packet is a run of 255-byte segments and a shorter one), so that pages
// end and begin part way through packets. A page's granule position is that of the last
// packet it ends, counted as the decoder counts frames (-1 when it ends none).
inline std::string pagedAcrossPackets(std::string_view file, std::size_t segments, int serial) {
    std::vector<std::string> packets;
    std::int64_t lastGranule = 0;
    forEachFirstStreamPage(file, [&](ogg_page& page, ogg_stream_state& stream) {
        if (ogg_stream_pagein(&stream, &page) != 0) return;
        lastGranule = ogg_page_granulepos(&page);
        ogg_packet packet;
        while (ogg_stream_packetout(&stream, &packet) == 1)
            packets.emplace_back(reinterpret_cast<char*>(packet.packet), static_cast<std::size_t>(packet.bytes));
    });
    if (packets.size() < 4) throw std::runtime_error("not an Ogg Vorbis file with sound");
    vorbis_info info;
    vorbis_comment comment;
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    // Each audio packet but the first adds the frames from the middle of the block before
    // to the middle of its own; the last ends where the stream declares.
    std::vector<std::int64_t> granules;
    long before = 0;
    for (std::size_t k = 0; k < packets.size(); ++k) {
        ogg_packet packet{};
        packet.packet = reinterpret_cast<unsigned char*>(packets[k].data());
        packet.bytes = static_cast<long>(packets[k].size());
        packet.b_o_s = k == 0;
        if (k < 3) {
            if (vorbis_synthesis_headerin(&info, &comment, &packet) != 0) throw std::runtime_error("damaged Vorbis headers");
            continue;
        }
        const long block = vorbis_packet_blocksize(&info, &packet);
        granules.push_back(granules.empty() ? 0 : granules.back() + before / 4 + block / 4);
        before = block;
    }
    granules.back() = lastGranule;
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);

    long sequence = 0;
    std::string out = vorbisHeaderPages({packets[0], packets[1], packets[2]}, serial, sequence);
    struct Segment {
        unsigned char length;
        std::size_t packet; // of the audio packets
        bool ends;          // its packet
    };
    std::vector<Segment> laid;
    for (std::size_t p = 3; p < packets.size(); ++p)
        for (std::size_t left = packets[p].size();; left -= 255) {
            laid.push_back({static_cast<unsigned char>(std::min<std::size_t>(left, 255)), p - 3, left < 255});
            if (left < 255) break;
        }
    std::size_t at = 0; // in the audio packets' bytes, laid end to end
    std::string audio;
    for (std::size_t p = 3; p < packets.size(); ++p) audio += packets[p];
    for (std::size_t first = 0; first < laid.size(); first += segments) {
        const std::size_t end = std::min(first + segments, laid.size());
        std::int64_t granule = -1;
        std::string lacing;
        std::size_t bytes = 0;
        for (std::size_t k = first; k < end; ++k) {
            lacing += static_cast<char>(laid[k].length);
            bytes += laid[k].length;
            if (laid[k].ends) granule = granules[laid[k].packet];
        }
        const bool continued = first > 0 && !laid[first - 1].ends, last = end == laid.size();
        std::string raw = std::string("OggS\0", 5) + static_cast<char>((continued ? 1 : 0) | (last ? 4 : 0));
        for (int k = 0; k < 8; ++k) raw += static_cast<char>((static_cast<std::uint64_t>(granule) >> (8 * k)) & 0xFF);
        raw += std::string(12, '\0') + static_cast<char>(lacing.size()) + lacing + audio.substr(at, bytes);
        at += bytes;
        renumberPage(raw, serial, sequence++);
        out += raw;
    }
    return out;
}

// The setup header with the length of the first code of its first codebook changed by
// `by` bits (that codebook has its lengths one by one): one bit longer leaves part of
// its code tree empty, one shorter claims more of it than there is.
inline void changeFirstCodeLength(VorbisParts& parts, int by) {
    std::string& setup = parts.headers[2];
    const auto bit = [&](std::size_t at) { return (static_cast<unsigned char>(setup.at(at / 8)) >> (at % 8)) & 1u; };
    // After the codebook count (8 bits), sync (24), dimensions (16), entries (24): the
    // ordered flag, the sparse flag, and for a sparse one the first entry's used flag.
    std::size_t at = 7 * 8 + 8 + 24 + 16 + 24;
    if (bit(at++)) throw std::runtime_error("the first codebook is ordered");
    if (bit(at++) && !bit(at++)) throw std::runtime_error("the first entry is unused");
    std::uint32_t field = 0;
    for (int k = 0; k < 5; ++k) field |= bit(at + static_cast<std::size_t>(k)) << k;
    const int changed = static_cast<int>(field) + by;
    if (changed < 0 || changed > 31) throw std::runtime_error("no such code length");
    for (int k = 0; k < 5; ++k) {
        const std::size_t b = at + static_cast<std::size_t>(k);
        const auto mask = static_cast<char>(1 << (b % 8));
        setup[b / 8] = static_cast<char>(((changed >> k) & 1) ? (setup[b / 8] | mask) : (setup[b / 8] & ~mask));
    }
}

// Where each page of a file of whole pages starts.
inline std::vector<std::size_t> pageStarts(std::string_view file) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at + 27 <= file.size() && file.substr(at, 4) == "OggS";) {
        starts.push_back(at);
        const std::size_t count = static_cast<unsigned char>(file[at + 26]);
        std::size_t length = 27 + count;
        for (std::size_t k = 0; k < count; ++k) length += static_cast<unsigned char>(file[at + 27 + k]);
        at += length;
    }
    return starts;
}

// The file with the checksum of each of these pages (counted from 0 over the whole file)
// made wrong: the decoder's reader passes over such a page as if it were not there.
inline std::string withPagesDamaged(std::string file, const std::vector<std::size_t>& pages) {
    const std::vector<std::size_t> starts = pageStarts(file);
    for (std::size_t page : pages) file.at(starts.at(page) + 22) = static_cast<char>(file[starts[page] + 22] ^ 0xFF);
    return file;
}

// The index (from 0, over the whole file) of the first page of a one-stream file whose
// granule position passes `frame`.
inline std::size_t pageAfter(std::string_view file, std::int64_t frame) {
    const std::vector<std::size_t> starts = pageStarts(file);
    for (std::size_t page = 0; page < starts.size(); ++page) {
        std::int64_t granule = 0;
        for (int k = 7; k >= 0; --k) granule = (granule << 8) | static_cast<unsigned char>(file[starts[page] + 6 + static_cast<std::size_t>(k)]);
        if (granule > frame) return page;
    }
    throw std::runtime_error("no page that far");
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
// nothing refers to: each is a run of codes of one length (`length` bits, or by default
// the fewest that give each entry a code), with no lookup table, 13 bytes or so however
// many entries it declares.
inline void addCodebooks(VorbisParts& parts, int count, std::uint32_t entries, int length = 0) {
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
        put(static_cast<std::uint64_t>((length > 0 ? length : bitsOf(entries - 1)) - 1), 5); // every code this long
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
