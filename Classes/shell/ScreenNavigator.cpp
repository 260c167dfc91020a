/*
 * Builds the shared navigator on demand through the registered maker and moves layers in and out
 * of scenes. Both replaceScene and addLayerToRunningScene add through addLayerToScene, so its
 * check for an existing parent covers them both. Removal asks the layer itself to leave its
 * parent, whichever scene that is in.
 */
#include "Classes/shell/ScreenNavigator.h"

#include "Classes/shell/Global.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace qh {

namespace {
// Constant-initialized, so a maker registered while the program starts is never overwritten.
std::unique_ptr<ScreenNavigator> (*navigatorMaker)() = nullptr;
} // namespace

ScreenNavigator* ScreenNavigator::get() {
    Global* global = Global::getInstance();
    if (!global->getScreenNavigator() && navigatorMaker) global->setScreenNavigator(navigatorMaker());
    return global->getScreenNavigator();
}

void ScreenNavigator::registerMaker(std::unique_ptr<ScreenNavigator> (*maker)()) { navigatorMaker = maker; }

// The log lines keep the name the scene holder has always logged under.

void ScreenNavigator::replaceScene(Layer* layer) {
    if (!layer) return;
    Scene* scene = Scene::create();
    if (!scene) return;
    addLayerToScene(layer, scene);
    Director::getInstance().replaceScene(scene);
}

void ScreenNavigator::addLayerToScene(Layer* layer, Scene* scene) {
    if (!layer || !scene) return;
    // A node has one parent at a time, so a layer that is already placed stays where it is.
    if (layer->getParent()) {
        Log::error("QuarryhookScene::addLayerToScene  the %s is already in a scene; not added again",
                   layer->className());
        return;
    }
    scene->addChild(layer, layer->getLocalZOrder(), layer->getTag());
}

void ScreenNavigator::addLayerToRunningScene(Layer* layer) {
    // Without a running scene the null reaches addLayerToScene, which ignores it.
    addLayerToScene(layer, Director::getInstance().getRunningScene());
}

void ScreenNavigator::removeLayerToRunningScene(Layer* layer) {
    if (layer) layer->removeFromParentAndCleanup(true);
}

void ScreenNavigator::popScene() {
    Scene* running = Director::getInstance().getRunningScene();
    // back() on an empty list is undefined, hence the check.
    if (!running || running->getChildren().empty()) return;
    running->getChildren().back()->removeFromParentAndCleanup(true);
}

} // namespace qh
