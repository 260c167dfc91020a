// Turns byte offsets in a text into "line L, column C" for readers' error lines.
// Errors mostly come in document order, so each scan resumes where the last one
// stopped and a file full of faults is still read in linear time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qh {

class TextLocator {
public:
    explicit TextLocator(std::string_view text) : text_(text) {}

    /// "line L, column C" of the offset (clamped to the text), both counted from 1.
    std::string place(size_t offset);

private:
    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    size_t lineStart_ = 0;
};

} // namespace qh
