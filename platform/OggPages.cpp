#include "platform/OggPages.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace platform {

namespace {

struct SyncCloser {
    void operator()(ogg_sync_state* s) const {
        ogg_sync_clear(s);
        delete s;
    }
};

constexpr unsigned char Continued = 1; // the page's first segments end a packet begun before it

// A page taken apart: its fixed header (27 bytes, of which the flags, granule position
// and serial number are kept), its lacing values (one a segment: a packet ends with the
// first segment shorter than 255 bytes) and its body.
struct Page {
    std::string header;
    std::vector<unsigned char> lacing;
    std::string body;
    int stream = -1; // the stream begun it belongs to; -1 for none
    bool kept = true;

    explicit Page(const ogg_page& page)
        : header(reinterpret_cast<const char*>(page.header), 27),
          lacing(page.header + 27, page.header + page.header_len),
          body(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len)) {}

    bool endsPartWay() const { return !lacing.empty() && lacing.back() == 255; }

    // Leaves out the segments from `from` up to `to`.
    void cut(std::size_t from, std::size_t to) {
        const auto bytesOf = [&](std::size_t first, std::size_t end) {
            std::size_t n = 0;
            for (std::size_t k = first; k < end; ++k) n += lacing[k];
            return n;
        };
        body.erase(bytesOf(0, from), bytesOf(from, to));
        lacing.erase(lacing.begin() + static_cast<std::ptrdiff_t>(from), lacing.begin() + static_cast<std::ptrdiff_t>(to));
    }

    void appendTo(std::string& out, std::uint32_t sequence) {
        std::string bytes = header;
        for (int k = 0; k < 4; ++k) bytes[18 + static_cast<std::size_t>(k)] = static_cast<char>((sequence >> (8 * k)) & 0xFF);
        bytes[26] = static_cast<char>(lacing.size());
        bytes.append(lacing.begin(), lacing.end());
        const std::size_t headerBytes = bytes.size();
        bytes += body;
        auto* raw = reinterpret_cast<unsigned char*>(bytes.data());
        ogg_page page{raw, static_cast<long>(headerBytes), raw + headerBytes, static_cast<long>(body.size())};
        ogg_page_checksum_set(&page);
        out += bytes;
    }
};

struct Stream {
    long nextPage = 0;              // the sequence number the next page should have
    std::vector<std::size_t> pages; // its pages kept so far
    bool dropContinuation = false;  // a gap came before its next page
};

} // namespace

bool OggPages::forEach(std::string_view bytes, const std::function<bool(ogg_page&)>& visit) {
    std::unique_ptr<ogg_sync_state, SyncCloser> sync(new ogg_sync_state{});
    ogg_sync_init(sync.get());
    // Fed a piece at a time: the sync buffer holds a piece and a page at most.
    constexpr std::size_t piece = std::size_t{64} << 10;
    std::size_t fed = 0;
    for (;;) {
        ogg_page page;
        const int got = ogg_sync_pageout(sync.get(), &page);
        if (got < 0) continue; // bytes passed over up to the next page
        if (got > 0) {
            if (!visit(page)) return false;
            continue;
        }
        if (fed == bytes.size()) return true;
        const std::size_t size = std::min(piece, bytes.size() - fed);
        char* buffer = ogg_sync_buffer(sync.get(), static_cast<long>(size));
        if (!buffer) return true;
        std::memcpy(buffer, bytes.data() + fed, size);
        ogg_sync_wrote(sync.get(), static_cast<long>(size));
        fed += size;
    }
}

std::string OggPages::withGapsClosed(std::string_view bytes) {
    std::vector<Page> pages;
    std::vector<Stream> streams;       // every stream begun, in file order
    std::map<int, std::size_t> latest; // the latest stream begun of each serial number
    // Before a gap: the stream's pages end with their last whole packet.
    const auto endOnWholePacket = [&](Stream& stream) {
        while (!stream.pages.empty() && pages[stream.pages.back()].endsPartWay()) {
            Page& last = pages[stream.pages.back()];
            const auto whole = std::find_if(last.lacing.rbegin(), last.lacing.rend(), [](unsigned char v) { return v < 255; });
            if (whole != last.lacing.rend()) {
                last.cut(static_cast<std::size_t>(last.lacing.rend() - whole), last.lacing.size());
                return;
            }
            last.kept = false; // it ends no packet: the one it holds began before it
            stream.pages.pop_back();
        }
    };
    forEach(bytes, [&](ogg_page& raw) {
        Page& page = pages.emplace_back(raw);
        const int serial = ogg_page_serialno(&raw);
        const long sequence = ogg_page_pageno(&raw);
        if (ogg_page_bos(&raw)) {
            latest[serial] = streams.size();
            streams.push_back({sequence, {}, false});
        }
        const auto found = latest.find(serial);
        if (found == latest.end()) return true; // of no stream begun: kept as it is
        Stream& stream = streams[found->second];
        page.stream = static_cast<int>(found->second);
        if (sequence != stream.nextPage) {
            endOnWholePacket(stream);
            stream.dropContinuation = true;
        }
        stream.nextPage = sequence + 1;
        if (stream.dropContinuation && (page.header[5] & Continued)) {
            const auto end = std::find_if(page.lacing.begin(), page.lacing.end(), [](unsigned char v) { return v < 255; });
            if (end == page.lacing.end()) { // the packet goes on past this page too
                page.kept = false;
                return true;
            }
            page.cut(0, static_cast<std::size_t>(end - page.lacing.begin()) + 1);
            page.header[5] = static_cast<char>(page.header[5] & ~Continued);
        }
        stream.dropContinuation = false;
        stream.pages.push_back(pages.size() - 1);
        return true;
    });

    std::string out;
    out.reserve(bytes.size());
    std::vector<std::uint32_t> numbered(streams.size(), 0);
    for (Page& page : pages) {
        if (!page.kept) continue;
        if (page.stream < 0) {
            std::uint32_t sequence = 0;
            for (int k = 3; k >= 0; --k) sequence = (sequence << 8) | static_cast<unsigned char>(page.header[18 + static_cast<std::size_t>(k)]);
            page.appendTo(out, sequence);
        } else {
            page.appendTo(out, numbered[static_cast<std::size_t>(page.stream)]++);
        }
    }
    return out;
}

} // namespace platform
