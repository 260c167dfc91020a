/*
 * Fills the about panel once its layout is ready: starts the opening sequence, then hangs the
 * picture on a node of the layout.
 */
#include "Classes/frontend/CustomAboutLayer.h"

#include "Classes/shell/AssetNames.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace qh {

CustomAboutLayer::~CustomAboutLayer() { Log::debug("CustomAboutLayer::~CustomAboutLayer"); }

void CustomAboutLayer::setAnimationManager(AnimationManager* manager) {
    keepAnimationManagerAndListen(manager);
    // Comes before the node lookup, so a layout without node 1 still opens, only with no picture.
    runBusy("chuxian");
    Node* holder = getChildByTag(1);
    if (!holder) {
        Log::error("CustomAboutLayer::setAnimationManager  the layout has no node 1 for the picture");
        return;
    }
    Sprite* picture = Sprite::create(asset::picture<"bangzhuguanyu/guanyu2.png">());
    picture->setPosition({0, -20});
    holder->addChild(picture);
}

} // namespace qh
