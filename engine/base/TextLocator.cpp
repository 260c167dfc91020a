/*
 * Converts a byte offset to a line and column by counting newlines onward from the previous scan.
 */
#include "engine/base/TextLocator.h"

#include <algorithm>

namespace qh {

std::string TextLocator::place(size_t offset) {
    offset = std::min(offset, text_.size());
    // An earlier offset needs a fresh scan from the top.
    if (offset < pos_) *this = TextLocator(text_);
    for (; pos_ < offset; ++pos_) {
        if (text_[pos_] == '\n') {
            ++line_;
            lineStart_ = pos_ + 1;
        }
    }
    return "line " + std::to_string(line_) + ", column " + std::to_string(offset - lineStart_ + 1);
}

} // namespace qh
