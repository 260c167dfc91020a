/*
 * Drives the game without a window: step feeds input to the director, runs frames of fixed length
 * without waiting between them, and reports each to the observer. Script events, starter and
 * observer all go by frame_, the count of frames run. Searches, dumps and hashes hand the
 * director's running scene to TreeDump. The renderer is made on first need by surface, which the
 * drawing and pixel-reading paths call before they use it.
 */
#include "hosts/headless/HeadlessHost.h"

#include "engine/app/Application.h"
#include "engine/app/EngineState.h"
#include "engine/audio/SilentAudio.h"
#include "engine/bridge/Bridge.h"
#include "engine/bridge/ScriptedEndpoint.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "hosts/common/TreeDump.h"

namespace qh {

HeadlessHost::HeadlessHost(HeadlessOptions options) : options_(std::move(options)) {
    endpoint_ = std::make_unique<ScriptedEndpoint>(Bridge::shared());
    auto audio = std::make_unique<SilentAudio>();
    // Taken before the move below hands the object to HostServices; audio_ only borrows it.
    audio_ = audio.get();
    // endpoint_ is made even when the options bring their own endpoint, so bridge() has an object
    // to return, though services_ then gets the other one.
    BridgeEndpoint* endpoint = options_.endpoint ? options_.endpoint : endpoint_.get();
    services_ = std::make_unique<HostServices>(options_.config, std::move(audio), endpoint);
    Director& director = Director::getInstance();
    director.setView(director.getWinSize());
    director.setDrawing(options_.draw);
    if (options_.draw) surface();
    if (!options_.frameTimesPath.empty()) frameTimes_.open(options_.frameTimesPath);
}

HeadlessHost::~HeadlessHost() {
    // The scene goes before the application that built it, the engine state last.
    resetEngineState();
    app_.reset();
    services_.reset();
}

bool HeadlessHost::launch(std::unique_ptr<Application> app) {
    app_ = std::move(app);
    return app_ && app_->applicationDidFinishLaunching();
}

void HeadlessHost::play(const InputScript& script) {
    script_ = script.events();
    scriptNext_ = 0;
    // Counts on events sorted by frame. With frame_ at 10, events at 3, 10 and 12 leave
    // scriptNext_ at 1, so the one at 10 goes into the next step.
    for (const ScriptEvent& e : script_) {
        if (e.frame < frame_) scriptNext_++; // events before now are history
    }
}

void HeadlessHost::inject(const ScriptEvent& e) {
    switch (e.kind) {
    case ScriptEvent::Kind::Tap: tap(e.point); break;
    case ScriptEvent::Kind::Down: touchDown(e.point, e.touchId); break;
    case ScriptEvent::Kind::Move: touchMove(e.point, e.touchId); break;
    case ScriptEvent::Kind::Up: touchUp(e.point, e.touchId); break;
    case ScriptEvent::Kind::Back: back(); break;
    case ScriptEvent::Kind::Background: enterBackground(); break;
    case ScriptEvent::Kind::Foreground: enterForeground(); break;
    case ScriptEvent::Kind::Text: text(e.text); break;
    }
}

SdlRenderer& HeadlessHost::surface() const {
    // renderer_ is mutable so that const readers such as pixelAt can cause the surface to be made;
    // later calls return the same one.
    if (!renderer_) {
        Director& director = Director::getInstance();
        Size design = director.getWinSize();
        renderer_ = SdlRenderer::createOffscreen(static_cast<int>(design.width), static_cast<int>(design.height),
                                                 design);
        director.setRenderer(renderer_.get());
    }
    return *renderer_;
}

void HeadlessHost::step(int frames) {
    Director& director = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        if (director.isDrawing()) surface(); // drawing may be switched on between frames
        // The list is emptied before the script and the starter run. A tap that either makes in
        // this frame is stored in pendingUps_ and released at the start of the next, so its down
        // and up fall in separate frames.
        std::vector<Vec2> ups;
        ups.swap(pendingUps_);
        for (Vec2 p : ups) touchUp(p);
        while (scriptNext_ < script_.size() && script_[scriptNext_].frame <= frame_) inject(script_[scriptNext_++]);
        if (starter_) starter_(frame_);
        director.mainLoop(kFrameSeconds);
        // Counted before the record and the observer, which therefore get 1 for the first frame,
        // while the script and the starter saw 0 for it.
        ++frame_;
        frameTimes_.add(frame_, director.lastFrameTiming());
        if (observer_) observer_(frame_);
    }
}

void HeadlessHost::touchDown(Vec2 p, int id) {
    Director::getInstance().eventDispatcher().queueTouch(TouchPhase::Began, id, p);
}
void HeadlessHost::touchMove(Vec2 p, int id) {
    Director::getInstance().eventDispatcher().queueTouch(TouchPhase::Moved, id, p);
}
void HeadlessHost::touchUp(Vec2 p, int id) {
    Director::getInstance().eventDispatcher().queueTouch(TouchPhase::Ended, id, p);
}

void HeadlessHost::tap(Vec2 p) {
    touchDown(p);
    pendingUps_.push_back(p);
}

void HeadlessHost::back() { Director::getInstance().eventDispatcher().queueKeyRelease(KeyCode::Back); }
void HeadlessHost::text(const std::string& typed) { Director::getInstance().eventDispatcher().queueText(typed); }

void HeadlessHost::enterBackground() {
    if (app_) app_->applicationDidEnterBackground();
}

void HeadlessHost::enterForeground() {
    if (app_) app_->applicationWillEnterForeground();
}

KeyValueStore& HeadlessHost::store() { return KeyValueStore::shared(); }

Scene* HeadlessHost::runningScene() const { return Director::getInstance().getRunningScene(); }

// A null running scene is allowed: the searches find nothing and dumpTree returns "null".
Node* HeadlessHost::findNode(const std::function<bool(Node*)>& match) const {
    return TreeDump::find(runningScene(), match);
}

Node* HeadlessHost::findByTag(int tag) const {
    return findNode([tag](Node* n) { return n->getTag() == tag; });
}

std::vector<Node*> HeadlessHost::findAll(const std::function<bool(Node*)>& match) const {
    return TreeDump::findAll(runningScene(), match);
}

std::string HeadlessHost::dumpTree() const { return TreeDump::toJson(runningScene()); }
uint64_t HeadlessHost::treeHash() const { return TreeDump::hash(runningScene()); }

void HeadlessHost::drawNow() {
    surface();
    Director::getInstance().drawScene();
}

bool HeadlessHost::snapshot(const std::string& path) {
    // Draws afresh, so the picture shows the scene as it stands even when frames run undrawn, and
    // makes renderer_ before the next line uses it.
    drawNow();
    return renderer_->snapshot(path);
}

Color4B HeadlessHost::pixelAt(Vec2 p) const {
    Size design = Director::getInstance().getWinSize();
    const SdlRenderer& drawn = surface();
    int x = static_cast<int>(p.x * drawn.outputWidth() / design.width);
    // Design y grows upward from the bottom, output rows downward from the top. With an 800 × 480
    // design and a surface of the same size, point (100, 80) is read at column 100, row 400.
    int y = static_cast<int>((design.height - p.y) * drawn.outputHeight() / design.height);
    return drawn.pixelAt(x, y);
}

} // namespace qh
