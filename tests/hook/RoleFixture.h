// Fixture for the role tests: the hook fixture with a role of the normal game,
// kept and stepped as the game layer keeps and steps it.
#pragma once

#include "Classes/hook/Role.h"
#include "hook/HookFixture.h"

namespace qh {

class RoleTest : public HookTest {
protected:
    /// The normal game's role, kept as the game keeps it.
    Role* makeRole(int roleId) {
        role = Role::getInstance(roleId, &game, 325, 383, 400, 356, 0.8);
        game.role = role.get();
        game.onRoleStatus = [this](int status) { role->setStatus(status); };
        return role.get();
    }
    /// Ticks the role (and the targets) n frames of 1/60 s.
    void tickRole(int n) {
        for (int i = 0; i < n; ++i) {
            role->doAction(1.0f / 60, &game);
            for (size_t t = 0; t < game.targets.size(); ++t) game.targets[t]->doAction(1.0f / 60, &game);
        }
    }
    int childrenAtZ(int z) const {
        int n = 0;
        for (Node* child : layer->getChildren()) n += child->getLocalZOrder() == z;
        return n;
    }
    RefPtr<Role> role;
};

} // namespace qh
