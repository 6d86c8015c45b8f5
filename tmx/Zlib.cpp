#include "tmx/Zlib.hpp"

#include <algorithm>
#include <string>

#include <zlib.h>

#include "tmx/TiledError.hpp"

namespace tmx {

std::vector<std::uint8_t> Zlib::inflate(const std::vector<std::uint8_t>& compressed, std::size_t maxSize) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw TiledError("zlib could not start");
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    // The output grows with what the stream really holds, up to one byte
    // beyond the limit (which tells "too large" apart from "exactly full"),
    // so a declared size never allocates memory the data does not fill.
    const std::size_t cap = maxSize + 1;
    std::vector<std::uint8_t> out;
    int rc = Z_OK;
    while (rc == Z_OK && out.size() < cap) {
        std::size_t done = out.size();
        out.resize(std::min(cap, std::max<std::size_t>(done * 2, 16384)));
        stream.next_out = out.data() + done;
        stream.avail_out = static_cast<uInt>(out.size() - done);
        rc = ::inflate(&stream, Z_NO_FLUSH);
        out.resize(done + (out.size() - done - stream.avail_out));
        if (rc == Z_BUF_ERROR && stream.avail_out != 0) break; // input ran out
    }
    inflateEnd(&stream);
    if (out.size() > maxSize)
        throw TiledError("zlib data inflates to more than " + std::to_string(maxSize) + " bytes");
    if (rc == Z_STREAM_END) return out;
    if (rc == Z_OK || rc == Z_BUF_ERROR) throw TiledError("zlib data is truncated");
    throw TiledError("zlib data is corrupt");
}

} // namespace tmx
