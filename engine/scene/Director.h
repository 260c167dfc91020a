// The director owns the frame: the running scene, the scheduler, the action
// manager, the input dispatcher and the renderer it draws with. One frame does,
// in order: a pending scene switch, input events, scheduled updates, actions,
// bridge and HTTP deliveries, drawing, the release pool, and the tasks that wait
// for it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scheduler.h"

namespace qh {

class Renderer;
class Scene;

class Director {
public:
    static Director& getInstance();

    /// Drops the scenes, schedules, actions, listeners and pumps, drains the pool; for a fresh start.
    void reset();

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actionManager_; }
    EventDispatcher& eventDispatcher() { return eventDispatcher_; }

    /// Runs the first scene at once (its enter hooks run inside this call).
    void runWithScene(Scene* scene);
    /// Switches to the scene at the start of the next frame; the old scene leaves then.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    /// The scene a replaceScene of this frame will switch to, or null.
    Scene* getNextScene() const { return next_.get(); }

    /// Stops and restarts the frame loop: while stopped, mainLoop does nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    /// The program asks to end: the frame loop stops and the host closes after this frame.
    void end() {
        ended_ = true;
        animating_ = false;
    }
    bool hasEnded() const { return ended_; }

    /// Seconds between frames.
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    /// The design resolution everything is laid out in; it is stretched to the frame.
    void setDesignResolutionSize(Size size) { designSize_ = size; }
    Size getWinSize() const { return designSize_; }
    /// The window (or off-screen output) size in pixels.
    void setFrameSize(Size pixels) { frameSize_ = pixels; }
    Size getFrameSize() const { return frameSize_; }
    /// Stretch-to-fill shows the whole design area.
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    /// Converts a window pixel (y down) to a design point (y up).
    Vec2 convertToDesign(Vec2 pixel) const;

    /// True once a host has made the window or off-screen output.
    bool hasView() const { return hasView_; }
    /// Makes the view: a host without one of its own records the size it would have.
    void setView(Size framePixels) {
        frameSize_ = framePixels;
        hasView_ = true;
    }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    /// Headless runs may skip drawing frames nobody looks at.
    void setDrawing(bool drawing) { drawing_ = drawing; }
    bool isDrawing() const { return drawing_; }
    void setClearColor(Color4B c) { clear_ = c; }

    /// Adds a delivery step (bridge replies, HTTP responses) run after the actions.
    void addDeliveryPump(std::function<void()> pump);
    /// Runs the task once, after this frame's release pool has been drained: what the frame let go
    /// of is freed by then, so a cache purge there keeps only what something still holds.
    void runAfterRelease(std::function<void()> task);

    /// Wall-clock seconds a frame took before its drawing (scene switch, input, updates, actions,
    /// deliveries) and in it; measured only, never read by the game.
    struct FrameTiming {
        double update = 0;
        double draw = 0;
    };

    /// One frame of dt seconds.
    void mainLoop(float dt);
    /// The timing of the last frame mainLoop ran.
    const FrameTiming& lastFrameTiming() const { return timing_; }
    /// Draws the running scene now (also used for snapshots).
    void drawScene();
    unsigned getTotalFrames() const { return frames_; }

private:
    Director() = default;
    void switchToNextScene();

    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    Renderer* renderer_ = nullptr;
    std::vector<std::function<void()>> pumps_;
    std::vector<std::function<void()>> afterRelease_;
    Size designSize_{800, 480};
    Size frameSize_{800, 480};
    Color4B clear_{0, 0, 0, 255};
    bool ended_ = false;
    double interval_ = 1.0 / 60.0;
    bool hasView_ = false;
    bool animating_ = true;
    bool drawing_ = true;
    unsigned frames_ = 0;
    FrameTiming timing_;
};

} // namespace qh
