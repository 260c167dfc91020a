/*
 * Creates an autoreleased node that takes the Director's window size when constructed.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace qh {

Scene::Scene() { setContentSize(Director::getInstance().getWinSize()); }

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

} // namespace qh
