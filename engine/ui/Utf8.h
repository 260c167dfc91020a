// Strict UTF-8 reading for typed text: characters are counted and cut whole,
// and malformed bytes are never taken for text.
#pragma once

#include <cstddef>
#include <string>

namespace qh {

class Utf8 {
public:
    /// Reads one character at pos and moves pos past it. On a malformed sequence
    /// (bad lead or continuation byte, overlong form, surrogate, above U+10FFFF, cut short)
    /// it returns false and moves pos past the first byte only.
    static bool next(const std::string& text, size_t& pos, char32_t& character);
    /// Characters in well-formed text.
    static size_t length(const std::string& text);
    /// The first `count` characters of well-formed text.
    static std::string prefix(const std::string& text, size_t count);
    /// Drops the last character of well-formed text (nothing when empty).
    static void popBack(std::string& text);
};

} // namespace qh
