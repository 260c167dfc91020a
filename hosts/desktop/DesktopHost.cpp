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
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0 &&
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error("DesktopHost: cannot start SDL: %s", SDL_GetError());
        return false;
    }
    window_ = SDL_CreateWindow("Quarryhook", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.windowWidth,
                               options_.windowHeight, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        Log::error("DesktopHost: cannot open a window: %s", SDL_GetError());
        return false;
    }
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        Log::error("DesktopHost: cannot make a renderer: %s", SDL_GetError());
        return false;
    }
    services_ = std::make_unique<HostServices>(options_.config, std::make_unique<SdlAudio>(), options_.endpoint);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    Director& director = Director::getInstance();
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, w, h, director.getWinSize());
    director.setView(Size(static_cast<float>(w), static_cast<float>(h)));
    director.setRenderer(renderer_.get());
    SDL_StartTextInput();
    return true;
}

void DesktopHost::record(ScriptEvent e) {
    if (options_.recordPath.empty()) return;
    e.frame = frame_;
    recording_.add(std::move(e));
}

void DesktopHost::queueTouch(int phase, int px, int py) {
    Director& director = Director::getInstance();
    // Mouse positions are in window points; the frame size is in output pixels.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    Size frame = director.getFrameSize();
    Vec2 pixel(ww > 0 ? px * frame.width / ww : px, wh > 0 ? py * frame.height / wh : py);
    Vec2 p = director.convertToDesign(pixel);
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
        if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            queueTouch(static_cast<int>(TouchPhase::Ended), event.button.x, event.button.y);
        }
        break;
    case SDL_KEYUP: {
        SDL_Keycode key = event.key.keysym.sym;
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
        const char* typed = key == SDLK_BACKSPACE ? "\b" : (key == SDLK_RETURN || key == SDLK_KP_ENTER) ? "\n" : nullptr;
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
            app_->applicationWillEnterForeground();
            record({0, ScriptEvent::Kind::Foreground, {}, 0, {}});
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
            renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, w, h, director.getWinSize());
            director.setView(Size(static_cast<float>(w), static_cast<float>(h)));
            director.setRenderer(renderer_.get());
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
        float dt = static_cast<float>(director.getAnimationInterval());
        director.mainLoop(dt);
        ++frame_;
        frameTimes_.add(frame_, director.lastFrameTiming());
        next += static_cast<Uint64>(director.getAnimationInterval() * frequency);
        Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
        else next = now; // running late: do not try to catch up
    }
    if (!options_.recordPath.empty()) recording_.save(options_.recordPath);
    return 0;
}

} // namespace qh
