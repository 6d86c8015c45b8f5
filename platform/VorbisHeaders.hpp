#pragma once
// What an Ogg Vorbis file's headers declare, read before anything decodes it: its links
// (the logical streams chained one after another, each with headers of its own that the
// decoder sets up anew), and for each link its channels, sample rate, length, the size of
// its three header packets and its codebooks. A codebook's set-up costs the decoder
// memory, time and stack in proportion to its entries, however few bytes declare them
// (an ordered codebook of a million entries takes 13 bytes), so they are counted here
// without being set up. Pages are found and checked as the decoder's own Ogg reader
// finds them (libogg), and nothing is allocated in proportion to what a header declares:
// a declared count is never trusted over the bits that are there. Pages missing from a
// link's run (a page damaged or lost) are noted as gaps, which the decoder reports as
// it reaches them and can play past. Pure code.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class VorbisHeaders {
public:
    VorbisHeaders() = delete;

    // The codebooks at the start of a setup header.
    struct Codebooks {
        int count = 0;
        std::uint32_t largest = 0;  // the most entries of one codebook
        std::uint64_t entries = 0;  // entries of all, and the values of those with a lookup table
        std::size_t endBit = 0;     // where they end, in bits from the packet's start
        // The first codebook (from 0) whose code lengths make no tree the decoder can set
        // up: its codes must fill the tree exactly, neither leaving part of it empty nor
        // claiming more than it holds, but for a codebook of one code, which is one bit
        // long. The decoder sets a link's codebooks up only as it starts to play the link,
        // and a link it cannot set up breaks it there. -1 when every codebook can be.
        int badTree = -1;
    };

    struct Link {
        int channels = 0;
        std::uint32_t rate = 0;          // frames a second
        std::uint64_t frames = 0;        // the largest granule position of its pages: its declared length
        std::size_t headerBytes = 0;     // its identification, comment and setup packets together
        Codebooks codebooks;
    };

    // Pages missing from a link: its pages' sequence numbers skip (a page failing its
    // checksum is passed over as if it were not there).
    struct Gap {
        std::size_t link = 0;
        std::uint64_t frame = 0; // the link's largest granule position before the gap
    };

    struct Result {
        std::vector<Link> links;   // every Vorbis stream begun, in file order
        std::vector<Gap> gaps;     // in file order, after the headers of their links
        std::size_t streams = 0;   // logical streams begun, Vorbis or not
        // Why the headers cannot be read, as a predicate of the file ("has a damaged Vorbis
        // setup header"); empty when every link's headers were read whole.
        std::string damage;
    };

    // Reads every link's headers; stops once more than `maxStreams` streams have begun
    // (`streams` then says so, and later links are not read). The codebooks of a link
    // whose header packets come to more than `maxHeaderBytes` are not read (its
    // `headerBytes` says so).
    static Result read(std::string_view bytes, std::size_t maxStreams, std::size_t maxHeaderBytes);

    // The codebooks of a whole setup header packet (type 5, "vorbis", the codebook count
    // and the codebooks); nullopt when they are cut short or not codebooks.
    static std::optional<Codebooks> readCodebooks(std::string_view setup);
};

} // namespace platform
