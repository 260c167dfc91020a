#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace qh {

Scene::Scene() { setContentSize(Director::getInstance().getWinSize()); }

Scene* Scene::create() {
    Scene* s = new Scene();
    s->autorelease();
    return s;
}

} // namespace qh
