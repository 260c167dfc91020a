/*
 * Picks a decoder by encoding and compression and fills `out` with exactly `count` raw ids, flip
 * flags included. Each path returns an empty string on success or a message, which decode() passes
 * on unchanged. Base64 data goes through stages: text to bytes, decompression if asked for, length
 * checks, then assembly of the ids. The CSV and element paths stop at the first id beyond `count`.
 */
#include "engine/tilemap/TileDataDecoder.h"

#include <charconv>
#include <cstring>

#include <zlib.h>
#if QH_HAVE_ZSTD
#include <zstd.h>
#include <zstd_errors.h>
#endif

#include "engine/tilemap/Base64.h"
#include "engine/tilemap/TmxFile.h"

namespace qh {

namespace {
// With `more`, reading stopped early and `found` is only a lower bound: "holds more than 4 ids,
// expected 4".
std::string countMismatch(size_t found, size_t count, bool more) {
    return "tile data holds " + std::string(more ? "more than " : "") + std::to_string(found) + " ids, expected " +
           std::to_string(count);
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}
} // namespace

bool TileDataDecoder::hasZstd() { return QH_HAVE_ZSTD != 0; }

std::string TileDataDecoder::decode(pugi::xml_node element, std::string_view encoding, std::string_view compression,
                                    size_t count, std::vector<uint32_t>& out) {
    // The CSV and element decoders use the size of `out` as their count of ids so far, so it must
    // start empty.
    out.clear();
    std::string_view text = element.text().get();
    if (encoding == "csv" && compression.empty()) return decodeCsv(text, count, out);
    if (encoding == "base64") return decodeBase64(text, compression, count, out);
    if (encoding.empty() && compression.empty()) return decodeTileElements(element, count, out);
    // Reached by compressed CSV and compressed <tile> elements too, since both cases above demand
    // an empty compression.
    if (!compression.empty() && encoding != "base64")
        return "compression " + TmxFile::quoted(compression) + " needs base64 encoding";
    return "encoding " + TmxFile::quoted(encoding) + " is not supported";
}

std::string TileDataDecoder::decodeCsv(std::string_view text, size_t count, std::vector<uint32_t>& out) {
    out.reserve(count);
    text = trimmed(text);
    // Handled before the loop, which would take the empty text for one empty id; a grid of no
    // cells may have no text.
    if (text.empty()) return count == 0 ? std::string() : countMismatch(0, count, false);
    while (true) {
        size_t comma = text.find(',');
        std::string_view token = trimmed(text.substr(0, comma));
        uint32_t id = 0;
        if (!TmxFile::parseUnsigned(token, id))
            return "csv value " + TmxFile::quoted(token) + " at position " + std::to_string(out.size() + 1) +
                   " is not a tile id";
        // Tested before storing, so `out` stays within `count`. In "1,2,3" with a count of 2, the
        // 3 is parsed and then reported as surplus.
        if (out.size() == count) return countMismatch(count, count, true);
        out.push_back(id);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        // The editor ends every row but the last with a comma; allow one at the very end too.
        if (trimmed(text).empty()) break;
    }
    return out.size() == count ? std::string() : countMismatch(out.size(), count, false);
}

std::string TileDataDecoder::decodeTileElements(pugi::xml_node element, size_t count, std::vector<uint32_t>& out) {
    for (pugi::xml_node tile : element.children("tile")) {
        if (out.size() == count) return countMismatch(count, count, true);
        pugi::xml_attribute gid = tile.attribute("gid");
        uint32_t id = 0;
        // A <tile> without a gid is an empty cell and keeps id 0; only a gid that is present but
        // unreadable is an error.
        if (gid && !TmxFile::parseUnsigned(gid.value(), id))
            return "<tile> " + std::to_string(out.size() + 1) + " has gid " + TmxFile::quoted(gid.value()) +
                   ", not a tile id";
        out.push_back(id);
    }
    return out.size() == count ? std::string() : countMismatch(out.size(), count, false);
}

std::string TileDataDecoder::decodeBase64(std::string_view text, std::string_view compression, size_t count,
                                          std::vector<uint32_t>& out) {
    std::string packed;
    if (!Base64::decode(text, packed)) return "base64 text is malformed";
    // For 4 cells this is 16 bytes, and decompression may yield 17. A layer of 5 ids is thus cut
    // to 17 bytes and reported as too long. That check has to precede the multiple-of-four one,
    // which would otherwise blame the stray 17th byte.
    const size_t expected = count * 4;
    std::string bytes;
    std::string fault;
    if (compression.empty()) bytes = std::move(packed);
    else if (compression == "zlib") fault = inflate(packed, MAX_WBITS, "zlib", expected + 1, bytes);
    else if (compression == "gzip") fault = inflate(packed, MAX_WBITS + 16, "gzip", expected + 1, bytes);
    else if (compression == "zstd") fault = unzstd(packed, expected + 1, bytes);
    else fault = "compression " + TmxFile::quoted(compression) + " is not supported";
    if (!fault.empty()) return fault;
    // Decompression stops one byte past what the layer can hold.
    if (!compression.empty() && bytes.size() > expected) return countMismatch(count, count, true);
    if (bytes.size() % 4 != 0)
        return "tile data is " + std::to_string(bytes.size()) + " bytes, not a whole number of ids";
    // Uncompressed data is not cut, so a surplus arrives here with its real count: 20 bytes for 4
    // cells reads as 5 ids.
    if (bytes.size() != expected) return countMismatch(bytes.size() / 4, count, false);
    out.resize(count);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // Ids are stored low byte first, and shifting makes the result independent of the host's byte
    // order. Bytes 01 00 00 80 give 0x80000001: tile 1, flipped horizontally.
    for (size_t i = 0; i < count; ++i, p += 4)
        out[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return {};
}

std::string TileDataDecoder::inflate(const std::string& packed, int windowBits, const char* what, size_t limit,
                                     std::string& bytes) {
    z_stream stream{};
    // The window bits also choose the wrapper: with 16 added, zlib expects a gzip header instead
    // of its own.
    if (inflateInit2(&stream, windowBits) != Z_OK) return std::string(what) + " cannot start";
    bytes.resize(limit);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
    // Layer data is far below 4 GiB (the reader caps the cells), so one call's counts suffice.
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.avail_out = static_cast<uInt>(limit);
    // All input and the whole output buffer are given at once, so a single finishing call is
    // enough. The leading :: selects zlib's function over this class's member.
    int rc = ::inflate(&stream, Z_FINISH);
    size_t produced = limit - stream.avail_out;
    std::string detail = stream.msg ? stream.msg : "";
    inflateEnd(&stream);
    bytes.resize(produced);
    // A full buffer counts as success even though the stream has not ended: it holds the surplus
    // byte, from which the caller reports the count. Input that ends early leaves room in the
    // buffer and fails.
    if (rc == Z_STREAM_END || (stream.avail_out == 0 && (rc == Z_OK || rc == Z_BUF_ERROR))) return {};
    return std::string(what) + " data is broken" + (detail.empty() ? std::string(" or cut short") : ": " + detail);
}

std::string TileDataDecoder::unzstd(const std::string& packed, size_t limit, std::string& bytes) {
#if QH_HAVE_ZSTD
    bytes.resize(limit);
    size_t produced = ZSTD_decompress(bytes.data(), limit, packed.data(), packed.size());
    // The result is either a size or an error code in the same type, so it must be tested before
    // it is used as a length.
    if (ZSTD_isError(produced)) {
        if (ZSTD_getErrorCode(produced) == ZSTD_error_dstSize_tooSmall) {
            // Only the size matters here: `limit` bytes is one more than expected, so the caller
            // rejects the data before reading any ids.
            bytes.resize(limit); // longer than expected: the caller reports the count
            return {};
        }
        return std::string("zstd data is broken: ") + ZSTD_getErrorName(produced);
    }
    bytes.resize(produced);
    return {};
#else
    return "zstd layers are not supported by this build (no libzstd)";
#endif
}

} // namespace qh
