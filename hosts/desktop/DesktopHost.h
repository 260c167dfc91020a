// The desktop host: a real SDL2 window that opens as large as its display allows
// and can be resized, the 800×480 design letterboxed in it; mouse as touch, Escape/Backspace as the back key, focus
// loss and gain as background and foreground, sound through SDL2_mixer. It can record what the player did as an input
// script.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "hosts/common/FrameTimeRecord.h"
#include "hosts/common/HostServices.h"
#include "hosts/common/InputScript.h"
#include "hosts/desktop/WindowFit.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace qh {

class Application;
class BridgeEndpoint;
class SdlRenderer;

struct DesktopOptions {
    HostConfig config;
    /// The window's size in points; 0 × 0 fits it to the display (WindowFit).
    int windowWidth = 0;
    int windowHeight = 0;
    /// Stop after this many frames (0: run until the window closes).
    int frames = 0;
    /// Write the player's input here when the window closes (empty: no recording).
    std::string recordPath;
    /// Write each frame's update and draw time here (empty: no record).
    std::string frameTimesPath;
    BridgeEndpoint* endpoint = nullptr; ///< not owned
    /// Called before every frame, after the window's events, with the frames run so far.
    std::function<void(int)> frameStarter;
    /// Called once the application has launched, before the first frame.
    std::function<void()> launched;
};

class DesktopHost {
public:
    explicit DesktopHost(DesktopOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// False (with a log line) when SDL or the window cannot start.
    bool open();
    /// Runs the application until the window closes; returns the process exit code.
    int run(std::unique_ptr<Application> app);

private:
    void handle(const SDL_Event& event);
    void record(ScriptEvent e);
    void queueTouch(int phase, int pixelX, int pixelY);
    bool sizeAsked() const { return options_.windowWidth > 0 && options_.windowHeight > 0; }
    /// The first window size: the options' or the largest that fits the display.
    PixelRect firstWindowSize() const;
    /// A window whose frame runs past the display's usable area is shrunk to fit it with its frame.
    void keepOnDisplay();
    /// Letterboxes the picture in the window's output as it is now.
    void fitPicture();

    DesktopOptions options_;
    std::unique_ptr<HostServices> services_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<Application> app_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    PixelRect picture_; ///< where the picture lies in the output, in pixels
    InputScript recording_;
    FrameTimeRecord frameTimes_;
    bool quit_ = false;
    bool mouseDown_ = false;
    int frame_ = 0;
};

} // namespace qh
