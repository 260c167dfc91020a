/*
 * Runs the game in an SDL window: open builds the window, the SDL renderer, the services and the
 * picture's placing, and run then repeats events, one director frame and a wait. open must have
 * succeeded before run, since event handling uses window_ and sdlRenderer_ unchecked. Input goes
 * to the director's dispatcher and, when a recording is asked for, also into a script. fitPicture
 * sets picture_ and queueTouch subtracts its corner, so drawing and touches agree on where the
 * design lies.
 */
#include "hosts/desktop/DesktopHost.h"

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/app/EngineState.h"
#include "engine/audio/SdlAudio.h"
#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"

namespace qh {

DesktopHost::DesktopHost(DesktopOptions options) : options_(std::move(options)) {}

// SdlRenderer goes before the SDL_Renderer it was built on, and that before its window. The null
// tests cover an open that failed halfway.
DesktopHost::~DesktopHost() {
    resetEngineState();
    app_.reset();
    services_.reset(); // audio closes here, before SDL quits
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool DesktopHost::open() {
    // The second try leaves audio out, so a machine without a working sound device still gets its
    // window.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0 &&
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error("DesktopHost: cannot start SDL: %s", SDL_GetError());
        return false;
    }
    const PixelRect size = firstWindowSize();
    window_ = SDL_CreateWindow("Quarryhook", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        Log::error("DesktopHost: cannot open a window: %s", SDL_GetError());
        return false;
    }
    if (!sizeAsked()) keepOnDisplay();
    // A software renderer's window surface goes straight to the display: shown through a texture of
    // a 3D driver, it is copied once more each frame, on the CPU when the driver is itself software.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        Log::error("DesktopHost: cannot make a renderer: %s", SDL_GetError());
        return false;
    }
    services_ = std::make_unique<HostServices>(options_.config, std::make_unique<SdlAudio>(), options_.endpoint);
    // Needs sdlRenderer_ and creates renderer_, so it stands after the first and before warmUp.
    fitPicture();
    renderer_->warmUp();
    SDL_StartTextInput();
    return true;
}

PixelRect DesktopHost::firstWindowSize() const {
    if (sizeAsked()) return {0, 0, options_.windowWidth, options_.windowHeight};
    SDL_Rect room{};
    if (SDL_GetDisplayUsableBounds(0, &room) != 0) {
        Log::debug("DesktopHost: the display's size is unknown (%s); the window opens at its largest", SDL_GetError());
        room = {};
    }
    // An empty room counts as unknown, and the default limits alone decide. For a room of 1920 ×
    // 1040 and the 800 × 480 design, the limits are 1280 × 720, the height decides, and the window
    // is 1200 × 720.
    return WindowFit::windowFor(room.w, room.h, Director::getInstance().getWinSize());
}

// The usable area leaves out panels but not the window's own title bar and borders, which only
// exist once the window does.
void DesktopHost::keepOnDisplay() {
    SDL_Rect room{};
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetDisplayUsableBounds(0, &room) != 0 ||
        SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w + left + right <= room.w && h + top + bottom <= room.h) return;
    // The present size is passed as the most, so the window can only shrink. For the 800 × 480
    // design, a 1024 × 614 window in a 1024 × 700 room, with 1-pixel sides and a 30-pixel title
    // bar, has 1022 × 670 left and becomes 1022 × 613.
    const PixelRect fitted = WindowFit::windowFor(room.w - left - right, room.h - top - bottom,
                                                  Director::getInstance().getWinSize(), w, h);
    SDL_SetWindowSize(window_, fitted.width, fitted.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void DesktopHost::fitPicture() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    Director& director = Director::getInstance();
    picture_ = WindowFit::pictureIn(w, h, director.getWinSize());
    const SDL_Rect view{picture_.x, picture_.y, picture_.width, picture_.height};
    SDL_RenderSetViewport(sdlRenderer_, &view);
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, picture_.width, picture_.height, director.getWinSize());
    director.setView(Size(static_cast<float>(picture_.width), static_cast<float>(picture_.height)));
    // The assignment above destroyed the previous SdlRenderer, so the director must get the new
    // one before it draws again.
    director.setRenderer(renderer_.get());
}

void DesktopHost::record(ScriptEvent e) {
    if (options_.recordPath.empty()) return;
    // Callers pass frame 0, as the stamp is set here. Events are handled before mainLoop, so
    // frame_ names the frame about to run, the same count HeadlessHost::step compares with on
    // replay.
    e.frame = frame_;
    recording_.add(std::move(e));
}

void DesktopHost::queueTouch(int phase, int px, int py) {
    Director& director = Director::getInstance();
    // Mouse positions are in window points; the picture lies in output pixels, inside its bars.
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
    // With a 500 × 240 window on a 1000 × 480 output the scale is 2: a click at x 150 is output
    // pixel 300 and, behind a left bar of 100, picture pixel 200. A window side of 0 gives a scale
    // of 1 instead of a division by zero.
    const float sx = ww > 0 ? static_cast<float>(ow) / ww : 1, sy = wh > 0 ? static_cast<float>(oh) / wh : 1;
    Vec2 p = director.convertToDesign(Vec2(px * sx - picture_.x, py * sy - picture_.y));
    auto touchPhase = static_cast<TouchPhase>(phase);
    director.eventDispatcher().queueTouch(touchPhase, 0, p);
    ScriptEvent e;
    e.kind = touchPhase == TouchPhase::Began   ? ScriptEvent::Kind::Down
             : touchPhase == TouchPhase::Moved ? ScriptEvent::Kind::Move
                                               : ScriptEvent::Kind::Up;
    e.point = p;
    record(e);
}

void DesktopHost::handle(const SDL_Event& event) {
    Director& director = Director::getInstance();
    EventDispatcher& input = director.eventDispatcher();
    switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            mouseDown_ = true;
            queueTouch(static_cast<int>(TouchPhase::Began), event.button.x, event.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown_) queueTouch(static_cast<int>(TouchPhase::Moved), event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        // A release whose press was not seen here is dropped, so the mouse sends no Ended without
        // a Began.
        if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            queueTouch(static_cast<int>(TouchPhase::Ended), event.button.x, event.button.y);
        }
        break;
    case SDL_KEYUP: {
        SDL_Keycode key = event.key.keysym.sym;
        // While a text listener is set, Backspace edits the text through SDL_KEYDOWN and must not
        // also count as the back key; Escape still does.
        bool editing = input.hasTextListener();
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK || (key == SDLK_BACKSPACE && !editing)) {
            input.queueKeyRelease(KeyCode::Back);
            record({0, ScriptEvent::Kind::Back, {}, 0, {}});
        }
        break;
    }
    case SDL_KEYDOWN: {
        SDL_Keycode key = event.key.keysym.sym;
        if (!input.hasTextListener()) break;
        // SDL_TEXTINPUT does not carry Backspace or Enter, so they are sent as control characters.
        // Key repeats are not filtered: a held Backspace sends one for each repeat.
        const char* typed = key == SDLK_BACKSPACE                          ? "\b"
                            : (key == SDLK_RETURN || key == SDLK_KP_ENTER) ? "\n"
                                                                           : nullptr;
        if (typed) {
            input.queueText(typed);
            record({0, ScriptEvent::Kind::Text, {}, 0, typed});
        }
        break;
    }
    case SDL_TEXTINPUT:
        if (input.hasTextListener()) {
            input.queueText(event.text.text);
            record({0, ScriptEvent::Kind::Text, {}, 0, event.text.text});
        }
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && app_) {
            app_->applicationDidEnterBackground();
            record({0, ScriptEvent::Kind::Background, {}, 0, {}});
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && app_ && !director.isAnimating()) {
            // Reached only while the director is not animating, so a focus gain during normal
            // running does not tell the application to come forward again.
            app_->applicationWillEnterForeground();
            record({0, ScriptEvent::Kind::Foreground, {}, 0, {}});
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            fitPicture();
        }
        break;
    default: break;
    }
}

int DesktopHost::run(std::unique_ptr<Application> app) {
    app_ = std::move(app);
    if (!app_ || !app_->applicationDidFinishLaunching()) {
        Log::error("DesktopHost: the application did not start");
        return 1;
    }
    if (options_.launched) options_.launched();
    if (!options_.frameTimesPath.empty()) frameTimes_.open(options_.frameTimesPath);
    Director& director = Director::getInstance();
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 next = SDL_GetPerformanceCounter();
    while (!quit_ && !director.hasEnded() && (options_.frames == 0 || frame_ < options_.frames)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        if (options_.frameStarter) options_.frameStarter(frame_);
        // The nominal interval, not measured time: a late frame slows the game down instead of
        // giving it one long step.
        float dt = static_cast<float>(director.getAnimationInterval());
        director.mainLoop(dt);
        ++frame_;
        frameTimes_.add(frame_, director.lastFrameTiming());
        next += static_cast<Uint64>(director.getAnimationInterval() * frequency);
        Uint64 now = SDL_GetPerformanceCounter();
        // next moves by whole intervals, so the fractions of a millisecond cut off here do not add
        // up over frames. At 10,000,000 ticks a second and an interval of 1/60 s, a frame lasts
        // 166,666 ticks; after 50,000 ticks of work, 116,666 remain and the delay is 11 ms.
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
        else next = now; // running late: do not try to catch up
    }
    if (!options_.recordPath.empty()) recording_.save(options_.recordPath);
    return 0;
}

} // namespace qh
