/*
 * Decodes UTF-8 strictly in next, while the other three methods only tell continuation bytes
 * (10xxxxxx) from the rest and so rely on well-formed text. No state is kept between calls; the
 * caller carries pos. It must be below text.size(), because next reads the lead byte before any
 * bounds check.
 */
#include "engine/ui/Utf8.h"

namespace qh {

bool Utf8::next(const std::string& text, size_t& pos, char32_t& character) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    size_t extra;
    char32_t value;
    char32_t minimum;
    if (lead < 0x80) {
        character = lead;
        ++pos;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return false;
    }
    // pos + extra is the index of the last byte needed: E2 82 at pos 0 gives 0 + 2 >= 2 and is
    // refused.
    if (pos + extra >= text.size()) {
        ++pos;
        return false;
    }
    for (size_t i = 1; i <= extra; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        value = (value << 6) | (b & 0x3F);
    }
    // The bytes C0 80 decode to 0, below the two-byte minimum of 0x80, so they fail here.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return false;
    }
    character = value;
    pos += extra + 1;
    return true;
}

size_t Utf8::length(const std::string& text) {
    size_t count = 0;
    for (unsigned char b : text) {
        if ((b & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::string Utf8::prefix(const std::string& text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // With "aé" and count 1, the lead byte of é finds seen at 1 and the cut falls before it.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count) return text.substr(0, i);
    }
    return text;
}

void Utf8::popBack(std::string& text) {
    while (!text.empty()) {
        bool continuation = (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80;
        text.pop_back();
        if (!continuation) return;
    }
}

} // namespace qh
