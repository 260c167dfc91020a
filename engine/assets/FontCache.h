// TrueType fonts by file and point size (SDL2_ttf). A font file that cannot be
// found falls back to the system's DejaVu Sans, so labels still show.
#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace qh {

class FontCache {
public:
    static FontCache& shared();
    ~FontCache();

    /// The font, or null (logged once per file) when neither it nor the fallback opens.
    TTF_Font* getFont(const std::string& file, int pointSize);
    void clear();
    /// Fonts open now.
    size_t size() const { return fonts_.size(); }

    static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

private:
    bool ensureInit();
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> reported_;
    bool initDone_ = false;
    bool initOk_ = false;
};

} // namespace qh
