// The application object a host drives: launch finished, entered background,
// will enter foreground. The game derives from it; a host creates it, gives it
// the system language and calls these from its own loop, between frames.
#pragma once

#include <string>

namespace qh {

enum class Language { Chinese, English, Other };

/// Bits of the drawing surface the game asks for before the view is made.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Application {
public:
    virtual ~Application() = default;

    /// Before the drawing surface is made.
    virtual SurfaceAttributes surfaceAttributes() const { return {}; }
    /// Sets up the game and runs its first scene; false when it cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    /// The language the host reports for the system.
    static Language getCurrentLanguage() { return language_; }
    static void setCurrentLanguage(Language language) { language_ = language; }
    /// "CH" for Chinese, "EN" otherwise; as given on a command line.
    static Language languageFromCode(const std::string& code);

private:
    static inline Language language_ = Language::English;
};

} // namespace qh
