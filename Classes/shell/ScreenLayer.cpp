#include "Classes/shell/ScreenLayer.h"

#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/QuarryhookScene.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/LayerColor.h"

namespace qh {

LayerColor* ScreenLayer::createDimLayer() { return LayerColor::create(Color4B{0, 0, 0, 200}); }

ScreenLayer::ScreenLayer() : ScreenLayer(Rules{}) {}

ScreenLayer::ScreenLayer(Rules rules) : rules_(rules), blocked_(rules.builtBlocked) {}

ScreenLayer::~ScreenLayer() {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
}

bool ScreenLayer::assignMember(const std::string& name, Ref* object) {
    if (name != "mAnimationManager") return false;
    // A wrong member is reported under the screen's class, which names the layout at fault.
    bindMember(object, animationManager_, name, className());
    return true;
}

void ScreenLayer::onEnter() {
    Layer::onEnter();
    if (started_) return;
    if (rules_.hide == HideRule::UntilStarted ||
        (rules_.hide == HideRule::UntilStartedBehindLoading && loadingLayer_))
        setVisible(false);
}

void ScreenLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    switch (rules_.enter) {
    case EnterRule::Nothing: break;
    case EnterRule::ReportOrStart:
        if (!reportToLoadingLayer()) startSelf();
        break;
    case EnterRule::Report:
        if (!reportToLoadingLayer())
            Log::error("%s::onEnterTransitionDidFinish  no loading screen to report to", className());
        break;
    case EnterRule::ReportIfAny: reportToLoadingLayer(); break;
    }
}

void ScreenLayer::setLoadingLayer(LoadingLayer* loading) {
    loadingLayer_ = loading;
    if (!loading && rules_.showWithoutLoading) setVisible(true);
}

LoadingLayer* ScreenLayer::getLoadingLayer() const { return loadingLayer_.get(); }

bool ScreenLayer::changeScreenThroughLoading(int type,
                                             const std::function<Layer*(QuarryhookScene&, LoadingLayer*)>& build) {
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    LoadingLayer* loading = holder->getLoadingLayer();
    Layer* next = loading ? build(*holder, loading) : nullptr;
    if (!next) return false;
    loading->addLoadingLayer(0, next);
    loading->setNextLayer(type, next);
    holder->replaceScene(loading);
    return true;
}

bool ScreenLayer::changeScreenThroughLoading(int type) {
    return changeScreenThroughLoading(
        type, [type](QuarryhookScene& holder, LoadingLayer* loading) -> Layer* { return holder.buildScreen(type, loading); });
}

void ScreenLayer::keepAnimationManager(AnimationManager* manager) {
    if (animationManager_) animationManager_->clearAnimationCompletedCallback();
    animationManager_ = manager;
}

void ScreenLayer::keepAnimationManagerAndListen(AnimationManager* manager) {
    keepAnimationManager(manager);
    if (manager) manager->setAnimationCompletedCallback([this] { doAnimationCompleted(); });
}

bool ScreenLayer::reportToLoadingLayer() {
    LoadingLayer* loading = loadingLayer_.get();
    if (!loading) return false;
    loading->appendFinishLayerNum(1);
    return true;
}

void ScreenLayer::showAsStarted() {
    started_ = true;
    setVisible(true);
}

void ScreenLayer::dimAndBlock(bool dim) {
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    if (dim) {
        if (!dimLayer_) dimLayer_ = createDimLayer();
        if (dimLayer_ && !dimLayer_->getParent()) holder->addLayerToRunningScene(dimLayer_.get());
    } else if (dimLayer_ && dimLayer_->getParent()) {
        holder->removeLayerToRunningScene(dimLayer_.get());
    }
    blocked_ = dim;
}

LayerColor* ScreenLayer::addHiddenDimNode() {
    LayerColor* dim = createDimLayer();
    dim->setVisible(false);
    addChild(dim, 100);
    return dim;
}

void ScreenLayer::hideNodeByTags(std::initializer_list<int> tags) {
    Node* node = this;
    for (int tag : tags) {
        node = node->getChildByTag(tag);
        if (!node) return;
    }
    node->setVisible(false);
}

} // namespace qh
