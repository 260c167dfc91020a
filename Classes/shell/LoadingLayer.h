// The screen shown between two full screens. The leaving screen queues the
// next screen on it with its ScreenType; it shows one of fifteen tip pictures,
// loops its "loading" timeline, adds the queued screen behind itself at the
// timeline's callbacks and, once the screen has reported that it entered and
// the first or second callback (drawn at random) has come, starts it and
// removes itself, exactly once. While frames are drawn it decodes the pictures
// still put off, a budget's worth each frame, and the hand-over waits for the
// last of them. A layout whose timeline lacks its callbacks
// still hands over: each end of a pass adds the screens still waiting, and
// kHandOverTimeout after it was set up the loading screen hands over whatever
// its timeline did (no timeline, bad times, a screen that never reports); both
// are logged. Depends on engine/layout and engine/scene.
#pragma once

#include <string>
#include <vector>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class LoadingLayer : public ScreenLayer {
public:
    /// Number of tip pictures, "load/ing1.png" .. "load/ing15.png".
    static constexpr int kTipCount = 15;
    /// Tag of the node that holds the tip picture.
    static constexpr int kTipHolderTag = 1;
    /// Seconds after setAnimationManager at which the hand-over happens whatever the timeline did.
    static constexpr float kHandOverTimeout = 10.0f;

    static LoadingLayer* create() { return makeAutoreleased<LoadingLayer>(); }
    ~LoadingLayer() override;
    const char* className() const override { return "LoadingLayer"; }

    /// The tip picture of a tip id 1..15; "" (logged) for any other id.
    static std::string tipPicture(int tipId);

    void onEnterTransitionDidFinish() override;
    std::function<void()> resolveCallback(const std::string& name) override;

    /// Keeps the manager, shows a random tip picture, starts "loading" and listens for its ends.
    void setAnimationManager(AnimationManager* manager);
    /// Queues a screen to add behind this one; the int is not read.
    void addLoadingLayer(int unused, Layer* screen);
    /// The ScreenType and screen the hand-over starts.
    void setNextLayer(int type, Layer* screen);
    /// A queued screen reports that it has entered (n is 1).
    void appendFinishLayerNum(int n);

    /// The timeline callbacks "calFinish1" .. "calFinish4".
    void calFinish1() { calFinish(1); }
    void calFinish2() { calFinish(2); }
    void calFinish3() { calFinish(3); }
    void calFinish4() { calFinish(4); }
    /// The manager's completion handler: every end of "loading" starts another pass.
    void doAnimationCompleted() override;

    /// -1 or -2 while waiting for that callback of the first pass; positive once armed.
    int getPassCounter() const { return passCounter_; }
    /// Screens that have reported; -1 once handed over.
    int getFinishLayerNum() const { return finishLayerNum_; }
    int getNextLayerType() const { return nextLayerType_; }
    /// The tip id (1..15) shown, 0 before setAnimationManager.
    int getTipId() const { return tipId_; }
    size_t getQueuedCount() const { return queue_.size(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    LoadingLayer();

private:
    void calFinish(int n);
    /// Adds the next queued screen behind this one, if one waits.
    void addNextQueued();
    /// Logs, at the end of the first pass, a callback it waited for that never came.
    void reportFirstPass() const;
    /// Each frame: a budget's worth of the pictures still put off, then the hand-over if it waited for them.
    void preparePictures();
    void checkHandOver();
    void handOverAfterTimeout();
    void handOver();

    std::vector<RefPtr<Layer>> queue_;
    size_t addIndex_ = 0;
    int passCounter_;
    int finishLayerNum_ = 0;
    int nextLayerType_ = -1;
    WeakRef<Layer> nextLayer_;
    int tipId_ = 0;
    int passes_ = 0;
    int callbacksThisPass_ = 0;
    bool waitingForPictures_ = false;
    unsigned setUpFrame_ = 0;
};

} // namespace qh
