/*
 * Steps the running actions through a list of shared records, each holding one reference to its
 * action and one to its target. drop() gives both back and only marks the record; update() erases
 * marked records after its pass. That lets an action add or remove others while it is being
 * stepped.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace qh {

ActionManager::~ActionManager() { clear(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    target->retain();
    auto r = std::make_shared<Running>();
    r->action = action;
    r->target = target;
    running_.push_back(r);
    action->startWithTarget(target);
}

void ActionManager::drop(Running& r) {
    if (r.removed) return;
    // Set before stop(), so a removal made from inside it finds the record marked and cannot
    // release twice.
    r.removed = true;
    r.action->stop();
    r.action->release();
    // The target may be the node whose code removed the action; free it after the frame.
    r.target->autorelease();
}

void ActionManager::removeAction(Action* action) {
    for (auto& r : running_) {
        if (!r->removed && r->action == action) {
            drop(*r);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (auto& r : running_) {
        if (!r->removed && r->target == target && r->action->getTag() == tag) {
            drop(*r);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (auto& r : running_) {
        if (!r->removed && r->target == target) drop(*r);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& r : running_) {
        if (!r->removed && r->target == target && r->action->getTag() == tag) return r->action;
    }
    return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<int>(std::count_if(running_.begin(), running_.end(),
                                          [target](const auto& r) { return !r->removed && r->target == target; }));
}

void ActionManager::update(float dt) {
    // Actions started during this pass take their first step in the next frame.
    std::vector<std::shared_ptr<Running>> snapshot = running_;
    for (auto& r : snapshot) {
        // An action stepped earlier in this pass may have removed this one, whose record the
        // snapshot still holds.
        if (r->removed) continue;
        if (!r->target->isRunning() || r->target->isPaused()) continue;
        // The step may remove its own action and so give up the manager's reference; this extra
        // one keeps the action alive until the release below.
        r->action->retain();
        r->action->step(dt);
        if (!r->removed && r->action->isDone()) drop(*r);
        r->action->release();
    }
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](const auto& r) { return r->removed; }),
                   running_.end());
}

void ActionManager::clear() {
    // Emptying the list first keeps the loop valid if a stop() adds an action: it lands in
    // running_, not in the list being walked.
    std::vector<std::shared_ptr<Running>> all;
    all.swap(running_);
    for (auto& r : all) drop(*r);
}

} // namespace qh
