// Runs the actions of every node, once a frame. A node keeps a reference from the
// manager while it has actions; its actions advance only while it is in the
// running scene and not paused.
#pragma once

#include <memory>
#include <vector>

namespace qh {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int numberOfRunningActionsInTarget(const Node* target) const;
    /// Steps every running action by dt; finished ones are stopped and dropped.
    void update(float dt);
    void clear();

private:
    struct Running {
        Action* action;
        Node* target;
        bool removed = false;
    };
    void drop(Running& r);

    std::vector<std::shared_ptr<Running>> running_;
};

} // namespace qh
