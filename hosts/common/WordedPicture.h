// Whether a picture carries words: a worded picture is drawn once per language,
// so it is found in the running language's folder rather than in "common".
#pragma once

#include <string>

namespace qh {

class WordedPicture {
public:
    /// True when the first match of the picture in the search paths lies in a language folder.
    static bool isWorded(const std::string& picture);
};

} // namespace qh
