#include "engine/scene/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <chrono>

namespace qh {

Director& Director::getInstance() {
    static Director* director = new Director(); // lives as long as the process
    return *director;
}

void Director::reset() {
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    running_.reset();
    next_.reset();
    // This drain comes before the managers are cleared, so that objects freed by it go while the
    // managers are still filled. The second drain frees whatever clearing them put into the pool.
    AutoreleasePool::current().drain();
    actionManager_.clear();
    scheduler_.clear();
    eventDispatcher_.clear();
    pumps_.clear();
    AutoreleasePool::current().drain();
    afterRelease_.clear();
    renderer_ = nullptr;
    hasView_ = false;
    animating_ = true;
    ended_ = false;
    drawing_ = true;
    frames_ = 0;
    interval_ = 1.0 / 60.0;
    designSize_ = frameSize_ = Size(800, 480);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // The last call before the switch wins; a scene it displaces is dropped without being entered.
    next_ = scene;
}

void Director::switchToNextScene() {
    RefPtr<Scene> old = running_;
    // The new scene is already the running one while the old scene's exit hooks run, so
    // getRunningScene returns the new scene there.
    running_ = next_;
    next_.reset();
    if (old) {
        old->onExit();
        old->cleanup();
        // The old scene may hold the caller of replaceScene; free it with the pool.
        old->retain();
        old->autorelease();
    }
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

Vec2 Director::convertToDesign(Vec2 pixel) const {
    // An empty frame would divide by zero, so the pixel comes back unconverted. With an 800 × 480
    // design and a 1600 × 960 frame, pixel (400, 240) becomes (200, 360).
    if (frameSize_.width <= 0 || frameSize_.height <= 0) return pixel;
    return {pixel.x * designSize_.width / frameSize_.width,
            designSize_.height - pixel.y * designSize_.height / frameSize_.height};
}

void Director::addDeliveryPump(std::function<void()> pump) { pumps_.push_back(std::move(pump)); }

void Director::runAfterRelease(std::function<void()> task) { afterRelease_.push_back(std::move(task)); }

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame(clear_);
    if (running_) running_->visit(*renderer_, AffineTransform::identity(), 1.0f);
    renderer_->endFrame();
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    if (next_) switchToNextScene();
    eventDispatcher_.dispatchQueued(running_.get());
    scheduler_.update(dt);
    actionManager_.update(dt);
    for (auto& pump : pumps_) pump();
    const Clock::time_point drawStart = Clock::now();
    if (drawing_) drawScene();
    // A frame that is not drawn takes no drawing time, however the thread was scheduled.
    const Clock::time_point drawEnd = drawing_ ? Clock::now() : drawStart;
    AutoreleasePool::current().drain();
    // A task may add another; that one waits for the next frame's drain.
    std::vector<std::function<void()>> tasks;
    tasks.swap(afterRelease_);
    for (auto& task : tasks) task();
    ++frames_;
    // The release pool and the tasks after it count as the frame's update.
    timing_.draw = std::chrono::duration<double>(drawEnd - drawStart).count();
    timing_.update = std::chrono::duration<double>(Clock::now() - start).count() - timing_.draw;
}

} // namespace qh
