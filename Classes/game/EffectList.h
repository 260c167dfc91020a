// The short-lived effects a game keeps in lists on its layer (explosions, coin and
// clock fly-ins): stepped every frame and taken off once they report the end.
// Depends on engine/base.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace qh {

class EffectList {
public:
    /// Steps every effect, then takes the finished ones off the layer and out of the list, the last first.
    template <typename T> static void step(std::vector<RefPtr<T>>& effects, float dt) {
        std::vector<size_t> finished;
        for (size_t i = 0; i < effects.size(); ++i) {
            if (effects[i]->doAction(dt)) finished.push_back(i);
        }
        for (auto it = finished.rbegin(); it != finished.rend(); ++it) {
            effects[*it]->removeFromParent();
            effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(*it));
        }
    }

    /// Takes a node off its layer, if it is on one, and forgets it.
    template <typename T> static void remove(RefPtr<T>& node) {
        if (node) node->removeFromParent();
        node = nullptr;
    }
};

} // namespace qh
