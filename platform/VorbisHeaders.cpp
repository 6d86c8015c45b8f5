#include "platform/VorbisHeaders.hpp"

#include "platform/OggPages.hpp"

#include <ogg/ogg.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform {

namespace {

// Bits of a packet as Vorbis packs them: from the least significant bit of each byte.
class BitReader {
public:
    BitReader(std::string_view bytes, std::size_t bit) : _bytes(bytes), _bit(bit) {}

    // The next `count` bits (at most 32), the first read the least significant; nullopt,
    // and nothing read, when fewer are left.
    std::optional<std::uint32_t> read(int count) {
        if (static_cast<std::uint64_t>(count) > left()) return std::nullopt;
        std::uint32_t value = 0;
        for (int k = 0; k < count; ++k, ++_bit)
            value |= static_cast<std::uint32_t>((static_cast<unsigned char>(_bytes[_bit / 8]) >> (_bit % 8)) & 1u) << k;
        return value;
    }
    // False, and nothing skipped, when fewer than `count` bits are left.
    bool skip(std::uint64_t count) {
        if (count > left()) return false;
        _bit += static_cast<std::size_t>(count);
        return true;
    }
    std::size_t position() const { return _bit; }

private:
    std::uint64_t left() const { return std::uint64_t{_bytes.size()} * 8 - _bit; }

    std::string_view _bytes;
    std::size_t _bit;
};

int ilog(std::uint32_t v) {
    int bits = 0;
    for (; v; v >>= 1) ++bits;
    return bits;
}

// The values of a lookup table of type 1: the largest r whose dim-th power is at most
// the entries (each entry's vector is built from dim of them).
std::uint64_t lookup1Values(std::uint32_t entries, std::uint32_t dim) {
    if (entries == 0 || dim == 0) return 0;
    const auto fits = [&](std::uint64_t r) {
        std::uint64_t power = 1;
        for (std::uint32_t k = 0; k < dim; ++k)
            if ((power *= r) > entries) return false;
        return true;
    };
    auto r = static_cast<std::uint64_t>(std::floor(std::pow(static_cast<double>(entries), 1.0 / dim)));
    while (fits(r + 1)) ++r;
    while (r > 1 && !fits(r)) --r;
    return r;
}

// The codes of a codebook, by their lengths, as the decoder builds its tree of them.
class CodeTree {
public:
    // `count` more codes of `length` bits (1 to 32).
    void add(std::uint32_t length, std::uint32_t count) {
        if (_codes == 0 && count > 0) _firstLength = length;
        _codes += count;
        _filled += std::uint64_t{count} << (32 - length); // at most 2^24 codes of 2^31: no overflow
    }
    // Whether the decoder can set it up: codes that fill the tree exactly (the leaves
    // under each code, counted at depth 32, come to 2^32), or a single code of one bit.
    // A codebook of no codes has no tree to set up.
    bool settles() const {
        if (_codes <= 1) return _codes == 0 || _firstLength == 1;
        return _filled == std::uint64_t{1} << 32;
    }

private:
    std::uint64_t _codes = 0;
    std::uint32_t _firstLength = 0;
    std::uint64_t _filled = 0;
};

struct StreamCloser {
    void operator()(ogg_stream_state* s) const {
        ogg_stream_clear(s);
        delete s;
    }
};

// A logical stream begun by a page marked as its beginning.
struct Stream {
    int serial = 0;
    int link = -1;   // its link in the result; -1 while unknown or when it is not Vorbis
    int headers = 0; // header packets taken
    long nextPage = -1; // the sequence number its next page should have
    std::unique_ptr<ogg_stream_state, StreamCloser> packets; // until its three headers are in
};

class Reader {
public:
    Reader(std::size_t maxStreams, std::size_t maxHeaderBytes) : _maxStreams(maxStreams), _maxHeaderBytes(maxHeaderBytes) {}

    // False once the rest of the file need not be read.
    bool take(ogg_page& page) {
        const int serial = ogg_page_serialno(&page);
        if (ogg_page_bos(&page)) {
            if (++result.streams > _maxStreams) return false;
            std::erase_if(_streams, [&](const Stream& s) { return s.serial == serial; });
            Stream& begun = _streams.emplace_back();
            begun.serial = serial;
            begun.packets.reset(new ogg_stream_state{});
            ogg_stream_init(begun.packets.get(), serial);
        }
        const auto found = std::find_if(_streams.begin(), _streams.end(), [&](const Stream& s) { return s.serial == serial; });
        if (found == _streams.end()) return true; // of no stream begun: the decoder passes it over too
        Stream& stream = *found;
        // The decoder's reader notes the gap when the next page does not follow on (a gap
        // among the headers shows as their packets are taken).
        const long sequence = ogg_page_pageno(&page);
        if (stream.link >= 0 && !stream.packets && stream.nextPage >= 0 && sequence != stream.nextPage)
            result.gaps.push_back({static_cast<std::size_t>(stream.link), result.links[static_cast<std::size_t>(stream.link)].frames});
        stream.nextPage = sequence + 1;
        const ogg_int64_t granule = ogg_page_granulepos(&page);
        if (stream.link >= 0 && granule > 0) {
            auto& frames = result.links[static_cast<std::size_t>(stream.link)].frames;
            frames = std::max(frames, static_cast<std::uint64_t>(granule));
        }
        if (!stream.packets || ogg_stream_pagein(stream.packets.get(), &page) != 0) return true;
        ogg_packet packet;
        while (stream.packets) {
            const int got = ogg_stream_packetout(stream.packets.get(), &packet);
            if (got == 0) break;
            if (got < 0) return damaged("has a gap in its Vorbis headers");
            if (!header(stream, std::string_view(reinterpret_cast<const char*>(packet.packet),
                                                 static_cast<std::size_t>(packet.bytes))))
                return false;
        }
        return true;
    }

    // At the end of the bytes: a Vorbis link without all its headers cannot be decoded.
    void end() {
        for (const Stream& s : _streams)
            if (s.link >= 0 && s.packets && result.damage.empty()) result.damage = "has Vorbis headers cut short";
    }

    VorbisHeaders::Result result;

private:
    bool damaged(const char* why) {
        result.damage = why;
        return false;
    }

    // Takes a stream's next header packet; false once the file is found damaged.
    bool header(Stream& stream, std::string_view packet) {
        const int index = stream.headers++;
        if (index == 0) {
            if (packet.substr(0, 7) != std::string_view("\x01vorbis", 7)) {
                stream.packets.reset(); // another codec's stream, which the decoder passes over
                return true;
            }
            // Identification: version (4 bytes), channels (1), rate (4), three bit rates
            // (12), block sizes (1), framing (1).
            if (packet.size() < 30) return damaged("has a damaged Vorbis identification header");
            VorbisHeaders::Link& link = result.links.emplace_back();
            stream.link = static_cast<int>(result.links.size() - 1);
            link.channels = static_cast<unsigned char>(packet[11]);
            for (int k = 3; k >= 0; --k) link.rate = (link.rate << 8) | static_cast<unsigned char>(packet[12 + static_cast<std::size_t>(k)]);
            link.headerBytes = packet.size();
            return true;
        }
        VorbisHeaders::Link& link = result.links[static_cast<std::size_t>(stream.link)];
        link.headerBytes += packet.size();
        if (index == 1) {
            if (packet.substr(0, 7) != std::string_view("\x03vorbis", 7)) return damaged("has a damaged Vorbis comment header");
            return true;
        }
        // Codebooks of a link whose headers are already too large are left unread.
        const std::optional<VorbisHeaders::Codebooks> books =
            link.headerBytes > _maxHeaderBytes ? VorbisHeaders::Codebooks{} : VorbisHeaders::readCodebooks(packet);
        stream.packets.reset(); // which held the packet
        if (!books) return damaged("has a damaged Vorbis setup header");
        link.codebooks = *books;
        return true;
    }

    std::size_t _maxStreams;
    std::size_t _maxHeaderBytes;
    std::vector<Stream> _streams; // the latest stream of each serial number
};

} // namespace

std::optional<VorbisHeaders::Codebooks> VorbisHeaders::readCodebooks(std::string_view setup) {
    if (setup.substr(0, 7) != std::string_view("\x05vorbis", 7)) return std::nullopt;
    BitReader bits(setup, 7 * 8);
    const std::optional<std::uint32_t> count = bits.read(8);
    if (!count) return std::nullopt;
    Codebooks books;
    books.count = static_cast<int>(*count) + 1;
    for (int b = 0; b < books.count; ++b) {
        const auto sync = bits.read(24);
        const auto dim = bits.read(16);
        const auto entries = bits.read(24);
        const auto ordered = bits.read(1);
        if (!sync || *sync != 0x564342 || !dim || !entries || !ordered) return std::nullopt;
        // The length of each entry's code word: in runs of rising lengths, or one by one
        // (5 bits each, or a flag and 5 bits when unused entries are left out).
        CodeTree tree;
        if (*ordered) {
            const auto first = bits.read(5);
            if (!first) return std::nullopt;
            std::uint32_t length = *first + 1;
            for (std::uint32_t done = 0; done < *entries; ++length) {
                const auto run = bits.read(ilog(*entries - done));
                if (length > 32 || !run || *run > *entries - done) return std::nullopt;
                tree.add(length, *run);
                done += *run;
            }
        } else {
            const auto sparse = bits.read(1);
            if (!sparse) return std::nullopt;
            for (std::uint32_t e = 0; e < *entries; ++e) {
                const auto used = *sparse ? bits.read(1) : std::optional<std::uint32_t>(1);
                if (!used) return std::nullopt;
                if (!*used) continue;
                const auto length = bits.read(5);
                if (!length) return std::nullopt;
                tree.add(*length + 1, 1);
            }
        }
        if (!tree.settles() && books.badTree < 0) books.badTree = b;
        // The lookup table: a minimum and a step (32 bits each), the bits of a value (4),
        // a flag (1), then the values.
        const auto lookup = bits.read(4);
        if (!lookup || *lookup > 2) return std::nullopt;
        std::uint64_t vectorValues = 0; // the values the decoder unpacks: dim for each entry
        if (*lookup != 0) {
            if (*dim == 0 || !bits.skip(64)) return std::nullopt;
            const auto valueBits = bits.read(4);
            if (!valueBits || !bits.skip(1)) return std::nullopt;
            const std::uint64_t stored = *lookup == 1 ? lookup1Values(*entries, *dim) : std::uint64_t{*entries} * *dim;
            if (!bits.skip(stored * (*valueBits + 1))) return std::nullopt;
            vectorValues = std::uint64_t{*entries} * *dim;
        }
        books.largest = std::max(books.largest, *entries);
        books.entries += *entries + vectorValues;
    }
    books.endBit = bits.position();
    return books;
}

VorbisHeaders::Result VorbisHeaders::read(std::string_view bytes, std::size_t maxStreams, std::size_t maxHeaderBytes) {
    Reader reader(maxStreams, maxHeaderBytes);
    if (OggPages::forEach(bytes, [&](ogg_page& page) { return reader.take(page); })) reader.end();
    return std::move(reader.result);
}

} // namespace platform
