/*
 * Turns base64 text into bytes, four symbols at a time, through a table made at compile time; on a
 * false return, out may already hold part of the bytes.
 */
#include "engine/tilemap/Base64.h"

#include <array>
#include <cstdint>

namespace qh {

namespace {
constexpr int8_t kSpace = -2;
constexpr int8_t kBad = -1;

constexpr std::array<int8_t, 256> makeTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t)
        v = kBad;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        t[static_cast<uint8_t>(alphabet[i])] = static_cast<int8_t>(i);
    for (char c : {' ', '\t', '\n', '\r'})
        t[static_cast<uint8_t>(c)] = kSpace;
    return t;
}
constexpr std::array<int8_t, 256> kTable = makeTable();
} // namespace

bool Base64::decode(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int filled = 0;
    int padding = 0;
    for (char c : text) {
        int8_t v = kTable[static_cast<uint8_t>(c)];
        if (v == kSpace)
            continue;
        // The table marks '=' as bad, so it has to be caught before that test.
        if (c == '=') {
            // Padding only closes a group of two or three symbols.
            if (filled + padding < 2)
                return false;
            ++padding;
            if (filled + padding > 4)
                return false;
            continue;
        }
        if (v == kBad || padding > 0)
            return false;
        group = group << 6 | static_cast<uint32_t>(v);
        if (++filled == 4) {
            out.push_back(static_cast<char>(group >> 16));
            out.push_back(static_cast<char>(group >> 8));
            out.push_back(static_cast<char>(group));
            group = 0;
            filled = 0;
        }
    }
    // "TQ" and "TQ==" both pass, "TQ=" does not.
    if (padding > 0 && filled + padding != 4)
        return false;
    // One symbol carries six bits, too few for a byte.
    if (filled == 1)
        return false;
    // Two symbols hold 12 bits, of which the top 8 count: "TQ" gives 19 << 6 | 16 = 1232, and 1232
    // >> 4 is 77, 'M'.
    if (filled == 2)
        out.push_back(static_cast<char>(group >> 4));
    if (filled == 3) {
        out.push_back(static_cast<char>(group >> 10));
        out.push_back(static_cast<char>(group >> 2));
    }
    return true;
}

} // namespace qh
