// The part of the screen protocol that every screen and dialog shares. A screen
// is made by its create() (makeAutoreleased: an allocation that cannot throw,
// handed to the release pool), keeps its layout's animation manager (the member
// "mAnimationManager") and the loading screen that brings it; as an overlay it
// keeps the screen that opened it with that screen's ScreenType. Each screen
// states its own rules once, in its constructor: what it does when its entering
// transition has finished (report to its loading screen, start itself, or
// nothing) and whether it hides until startSelf. While an overlay of its own is
// up a screen blocks its input and, as a rule, dims the running scene; when
// the overlay closes it calls one of the screen's return operations, chosen
// by the screen's ScreenType, so that no overlay needs to know its owner's
// class. Depends on engine/layout and engine/scene.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

namespace qh {

class AnimationManager;
class LayerColor;
class LoadingLayer;

class ScreenLayer : public Layer, public LayoutOwner {
public:
    /// What the screen does when its entering transition has finished.
    enum class EnterRule {
        /// Nothing: an overlay, or a screen that reports from elsewhere.
        Nothing,
        /// Reports to its loading screen, or starts itself without one.
        ReportOrStart,
        /// Reports to its loading screen; it always has one, so none is logged as an error.
        Report,
        /// Reports when it has a loading screen; it never starts itself.
        ReportIfAny,
    };
    /// Whether the screen hides itself when it enters the scene before its startSelf.
    enum class HideRule {
        Never,
        UntilStarted,
        /// Only while a loading screen brings it.
        UntilStartedBehindLoading,
    };
    /// A screen's rules of the protocol.
    struct Rules {
        /// What the screen does once it has entered.
        EnterRule enter = EnterRule::Nothing;
        /// Whether it hides until started.
        HideRule hide = HideRule::Never;
        /// setLoadingLayer with none makes the screen visible at once.
        bool showWithoutLoading = false;
        /// Input is blocked from construction until the screen unblocks itself.
        bool builtBlocked = false;
    };
    /// The screen that opened an overlay and that screen's ScreenType (-1 until set).
    struct ForwardLink {
        /// The screen told of the overlay's end; reads null once it has gone.
        WeakRef<ScreenLayer> owner;
        /// The owner's ScreenType, which selects the return operation.
        int type = -1;
    };

    /// A full-screen colour layer, black at alpha 200: the dimming behind an overlay.
    static LayerColor* createDimLayer();

    /// The kept manager stops calling this screen back.
    ~ScreenLayer() override;
    const char* className() const override { return "ScreenLayer"; }

    /// Binds "mAnimationManager" to the kept manager (a member of another type is logged under the
    /// screen's class name and left empty); screens with more members extend it.
    bool assignMember(const std::string& name, Ref* object) override;
    /// Applies the hide rule.
    void onEnter() override;
    /// Applies the enter rule.
    void onEnterTransitionDidFinish() override;

    /// Stores the loading screen that brings this screen, or none.
    virtual void setLoadingLayer(LoadingLayer* loading);
    /// Shows the screen, lets it take input and plays its entrance; the full screens have one.
    virtual void startSelf() {}
    /// The kept manager's completion handler, once listenForAnimationEnds has set it.
    virtual void doAnimationCompleted() {}

    // -- return operations: an overlay that closes calls the one its owner's ScreenType selects.
    // Each answers false, doing nothing, on a screen that has no such return (the base has none).
    /// Unblocks (false) or blocks (true); most screens dim while blocked.
    virtual bool setBackGround(bool on) { return false; }
    /// The pet park's form: `mark` and `confirmed` carry a prompt's answer.
    virtual bool setBackGround(bool on, int mark, bool confirmed) { return false; }
    /// The shop's second blocking, that of its goods.
    virtual bool setBackGround2(bool on) { return false; }
    /// The screen takes input again after an overlay.
    virtual bool reBack() { return false; }
    /// The selection screens' form; `refresh` redraws after a recruit.
    virtual bool reBack(int unused, bool refresh) { return false; }
    /// The pause menu's answer to its own question.
    virtual bool reBack2(bool confirmed) { return false; }
    /// The shop's return to the screen that opened it: that screen shows again.
    virtual bool reBackWithVisiable() { return false; }
    /// The answer to the leave-this-screen question.
    virtual bool reBackBackClicked(bool leave) { return false; }
    /// The shop forgets the chosen goods and takes input again.
    virtual bool clearPropInformation() { return false; }
    /// A notice over the daily gift or the lottery has ended.
    virtual bool tempPromptReBack() { return false; }
    /// A notice over the role information has ended.
    virtual bool InformationReBack() { return false; }
    /// The lottery's answer to its cost question.
    virtual bool promptFinish(bool confirmed) { return false; }
    /// The running game opens its pause menu as the application goes to the background.
    virtual bool pauseForBackground() { return false; }
    /// The swipe tutorial turns the screen's carousel: true as the screen's own swipe to the left does.
    virtual bool turnCarousel(bool toLeft) { return false; }
    /// The daily gift panel reports: false, no gift is due; true, it closed after a gift.
    virtual bool registerReBack(bool afterGift) { return false; }
    /// The exit question closed without exiting.
    virtual bool exitReBack(bool unused) { return false; }

    /// The kept manager, or null.
    AnimationManager* getAnimationManager() const { return animationManager_.get(); }
    /// The loading screen, or null (none given, or it has gone).
    LoadingLayer* getLoadingLayer() const;
    /// True while the screen ignores its own input.
    bool isBlocked() const { return blocked_; }
    /// True once the screen has been started (its hide rule no longer hides it).
    bool isStarted() const { return started_; }

    /// Moves to another full screen through a new loading screen: `build` makes the next screen with
    /// that loading screen, which queues it under its ScreenType and replaces the running scene.
    /// False, with nothing changed, when either screen cannot be built or no navigator is registered.
    static bool changeScreenThroughLoading(int type, const std::function<Layer*(LoadingLayer*)>& build);
    /// The same with the screen that the navigator builds for the ScreenType.
    static bool changeScreenThroughLoading(int type);

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    /// A screen with the default rules: an overlay's.
    ScreenLayer();
    explicit ScreenLayer(Rules rules);
    /// Empties the skeleton data, the texture cache and the sprite-frame cache: a settlement that
    /// goes releases everything loaded so far.
    static void releaseLoadedArt();

    /// Keeps one reference to the manager; the one it replaces stops calling this screen back.
    void keepAnimationManager(AnimationManager* manager);
    /// keepAnimationManager, then the manager's completion handler is doAnimationCompleted.
    void keepAnimationManagerAndListen(AnimationManager* manager);
    /// Calls appendFinishLayerNum(1) on the loading screen; false when there is none.
    bool reportToLoadingLayer();
    /// What every startSelf begins with: the screen is visible and counts as started.
    void showAsStarted();
    /// Blocks (true) or unblocks the screen's own input.
    void blockInput(bool blocked) { blocked_ = blocked; }
    /// Blocks the input and adds the dim layer to the running scene (true), or removes the dim layer,
    /// when it is there, and unblocks (false).
    void dimAndBlock(bool dim);
    /// Adds a hidden dim layer as the screen's own child, above the layout, and returns it.
    LayerColor* addHiddenDimNode();
    /// Hides the node at the end of a path of tags from this screen, when the layout has it.
    void hideNodeByTags(std::initializer_list<int> tags);

    RefPtr<AnimationManager> animationManager_;

private:
    Rules rules_;
    WeakRef<LoadingLayer> loadingLayer_;
    RefPtr<LayerColor> dimLayer_;
    bool blocked_ = false;
    bool started_ = false;
};

} // namespace qh
