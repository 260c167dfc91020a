// The pixel size a PNG file declares in its IHDR chunk, read from the first
// bytes of the file without decoding the picture, so that the texture cache can
// refuse an oversized picture before it costs memory and time. The header is
// checked as strictly as the PNG standard states it; the chunk's CRC is left to
// the decoder, which reads the picture only after this check has passed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qh {

class PngHeader {
public:
    /// Bytes from the file's start that hold the signature and the whole IHDR chunk.
    static constexpr size_t kBytes = 33;

    /// The header at the start of `bytes`; nothing, with the reason in `error`, when they do not begin a PNG.
    static std::optional<PngHeader> parse(std::string_view bytes, std::string& error);
    /// Reads the first kBytes of the file at a full path and parses them.
    static std::optional<PngHeader> readFile(const std::string& fullPath, std::string& error);

    /// Pixels; at least 1.
    int width = 0;
    int height = 0;
};

} // namespace qh
