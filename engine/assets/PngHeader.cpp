/*
 * Checks the first 33 bytes of a PNG and takes the picture's width and height from them. readFile
 * fetches the bytes and leaves every judgement on them to parse, which tests signature, length,
 * chunk, size and format fields in that order and stops at the first failure with its reason in
 * the error string.
 */
#include "engine/assets/PngHeader.h"

#include <climits>
#include <cstdint>
#include <fstream>

namespace qh {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

uint32_t bigEndian(std::string_view bytes, size_t at) {
    // Through unsigned char first: where char is signed, a byte such as 0x89 would otherwise widen
    // to 0xFFFFFF89 and spoil the other bytes. The bytes 00 00 02 80 give 640. The caller makes
    // sure that four bytes follow the offset.
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// The bit depths each colour type allows.
struct ColourType {
    int type;
    std::string_view depths;
};
// Each character's code is one allowed depth, so the first row reads 1, 2, 4, 8 and 16.
constexpr ColourType kColourTypes[] = {
    {0, "\x01\x02\x04\x08\x10"}, // grey
    {2, "\x08\x10"},             // RGB
    {3, "\x01\x02\x04\x08"},     // palette
    {4, "\x08\x10"},             // grey and alpha
    {6, "\x08\x10"},             // RGBA
};

bool validDepth(int colourType, int depth) {
    for (const ColourType& c : kColourTypes) {
        if (c.type == colourType) return c.depths.find(static_cast<char>(depth)) != std::string_view::npos;
    }
    return false;
}

} // namespace

std::optional<PngHeader> PngHeader::parse(std::string_view bytes, std::string& error) {
    // Tested before the length, so an empty or short file of another kind is called "not a PNG"
    // rather than a cut-off one.
    if (bytes.substr(0, kSignature.size()) != kSignature) {
        error = "not a PNG file (no PNG signature)";
        return std::nullopt;
    }
    if (bytes.size() < kBytes) {
        error = "PNG file ends inside its header";
        return std::nullopt;
    }
    if (bigEndian(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") {
        error = "PNG file does not begin with a 13-byte IHDR chunk";
        return std::nullopt;
    }
    uint32_t width = bigEndian(bytes, 16);
    uint32_t height = bigEndian(bytes, 20);
    // The upper bound keeps the casts to int below from turning a huge size negative.
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) {
        error = "PNG header gives a size of " + std::to_string(width) + " x " + std::to_string(height);
        return std::nullopt;
    }
    int depth = static_cast<unsigned char>(bytes[24]);
    int colourType = static_cast<unsigned char>(bytes[25]);
    int compression = bytes[26], filter = bytes[27], interlace = bytes[28];
    if (!validDepth(colourType, depth) || compression != 0 || filter != 0 || (interlace != 0 && interlace != 1)) {
        error = "PNG header has an invalid bit depth, colour type, compression, filter or interlace method (" +
                std::to_string(depth) + ", " + std::to_string(colourType) + ", " + std::to_string(compression) + ", " +
                std::to_string(filter) + ", " + std::to_string(interlace) + ")";
        return std::nullopt;
    }
    return PngHeader{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PngHeader> PngHeader::readFile(const std::string& fullPath, std::string& error) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    char bytes[kBytes];
    in.read(bytes, sizeof bytes);
    // A short file yields a shorter view, which parse refuses. The result holds only numbers, so
    // nothing points into the local buffer afterwards.
    return parse(std::string_view(bytes, static_cast<size_t>(in.gcount())), error);
}

} // namespace qh
