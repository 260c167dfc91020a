// Per-frame updates and timed callbacks of nodes. A callback runs only while its
// node is in the running scene and not paused. Entries of a node go when it is
// cleaned up or freed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qh {

class Node;

class Scheduler {
public:
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    /// See Node::schedule.
    void schedule(Node* target, std::function<void(float)> fn, const std::string& key, float interval, int repeat,
                  float delay);
    void unschedule(const Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAll(const Node* target);
    /// Runs the updates (in the order they were scheduled), then the timed callbacks.
    void update(float dt);
    void clear();
    size_t entryCount() const;

private:
    struct Entry {
        Node* target;
        std::string key;
        std::function<void(float)> fn;
        float interval = 0;
        int repeat = -1;
        float delay = 0;
        float elapsed = 0;
        int fired = 0;
        bool isUpdate = false;
        bool dead = false;
    };
    Entry* find(const Node* target, const std::string& key, bool isUpdate) const;
    bool advance(Entry& e, float dt, float& callDt);

    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace qh
