// The root of a running tree; its size is the design size.
#pragma once

#include "engine/scene/Node.h"

namespace qh {

class Scene : public Node {
public:
    static Scene* create();
    const char* className() const override { return "Scene"; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Scene();
};

} // namespace qh
