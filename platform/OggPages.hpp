#pragma once
// The pages of an Ogg file as the decoder's Ogg reader (libogg) finds them, and the
// file written anew with the gaps in its logical streams closed. A gap is where a
// stream's pages stop following on from one another (a page failing its checksum, which
// the reader passes over as if it were not there, or a page lost): the reader drops the
// packet left unfinished before the gap and the rest of a packet that began in it, and
// goes on with the next whole packet. Pure code.

#include <ogg/ogg.h>

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class OggPages {
public:
    OggPages() = delete;

    // Calls `visit` for each page in file order, passing over bytes that make no page;
    // nothing is held but a piece of the file and a page. False once `visit` returned
    // false (no further page is read), true at the end of the bytes.
    static bool forEach(std::string_view bytes, const std::function<bool(ogg_page&)>& visit);

    // The file written anew so that the decoder takes from it the packets it takes from
    // `bytes`, passing over each gap as above, without a gap to report: before a gap a
    // stream's page ends with its last whole packet (a page that ends none is left out),
    // after it a page starts with its first whole packet, and each stream begun (a page
    // marked as a stream's beginning) has its pages numbered from 0. Granule positions
    // are kept. Bytes that make no page are left out; pages of no stream begun are kept
    // as they are.
    static std::string withGapsClosed(std::string_view bytes);
};

} // namespace platform
