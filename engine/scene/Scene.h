// The root of a running tree; its size is the design size.
#pragma once

#include "engine/scene/Node.h"

namespace qh {

class Scene : public Node {
public:
    static Scene* create();
    const char* className() const override { return "Scene"; }
    Scene();
};

} // namespace qh
