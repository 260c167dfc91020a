/*
 * Turns queued input into listener calls. dispatchQueued() takes the queue and, for each event in
 * arrival order, has listenersInDispatchOrder() walk the scene afresh, then calls the listeners
 * from the top down until one stops the event. Touches carry state between events: touches_
 * remembers the positions of each active touch, and an entry's following list tells whether it may
 * hear a move or an end. Listeners may be removed during a call, so the working list shares
 * ownership of the entries and the removed flag tells it which to skip.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Node.h"

namespace qh {

EventDispatcher::ListenerId EventDispatcher::add(Kind kind, Node* node, const std::function<void(Entry&)>& fill) {
    auto e = std::make_shared<Entry>();
    e->id = nextId_++;
    e->kind = kind;
    e->node = node;
    fill(*e);
    entries_.push_back(std::move(e));
    // e has been moved from, so the id is derived from the counter.
    return nextId_ - 1;
}

EventDispatcher::ListenerId EventDispatcher::addListener(OneByOneTouchListener l, Node* node) {
    return add(Kind::OneByOne, node, [&](Entry& e) { e.oneByOne = std::move(l); });
}

EventDispatcher::ListenerId EventDispatcher::addListener(AllAtOnceTouchListener l, Node* node) {
    return add(Kind::AllAtOnce, node, [&](Entry& e) { e.allAtOnce = std::move(l); });
}

EventDispatcher::ListenerId EventDispatcher::addListener(KeyListener l, Node* node) {
    return add(Kind::Key, node, [&](Entry& e) { e.key = std::move(l); });
}

EventDispatcher::ListenerId EventDispatcher::addListener(TextListener l, Node* node) {
    return add(Kind::Text, node, [&](Entry& e) { e.text = std::move(l); });
}

void EventDispatcher::removeListener(ListenerId id) {
    for (auto& e : entries_) {
        // Flagged before erasing, because a dispatch under way may still hold the entry in its own
        // list.
        if (e->id == id) e->removed = true;
    }
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    for (auto& e : entries_) {
        if (e->node == node) e->removed = true;
    }
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

size_t EventDispatcher::listenerCount() const { return entries_.size(); }

bool EventDispatcher::hasTextListener() const {
    // Counts a text listener even if its node is outside the running tree, since no scene is
    // looked at.
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const auto& e) { return !e->removed && e->kind == Kind::Text; });
}

void EventDispatcher::queueTouch(TouchPhase phase, int touchId, Vec2 location) {
    queue_.push_back({QueuedKind::Touch, phase, touchId, location, KeyCode::Other, {}});
}

void EventDispatcher::queueKeyRelease(KeyCode key) {
    queue_.push_back({QueuedKind::Key, TouchPhase::Began, 0, {}, key, {}});
}

void EventDispatcher::queueText(const std::string& text) {
    queue_.push_back({QueuedKind::Text, TouchPhase::Began, 0, {}, KeyCode::Other, text});
}

void EventDispatcher::clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
    queue_.clear();
    touches_.clear();
}

namespace {
constexpr int kNotInTree = -1;

// Draw order of the running tree: negative z children, the node, then the rest. Every node takes a
// number; only those already in `order` (the listeners' nodes) keep theirs.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    // Sorting first puts the negative z children in front, which the two loops rely on. For a root
    // with leaf children at z -1, 0 and 2, the -1 child gets 0, the root 1 and the others 2 and 3,
    // so a higher number is drawn later.
    node->sortChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(children[i], order, next);
    if (auto it = order.find(node); it != order.end()) it->second = next;
    ++next;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order, next);
}
} // namespace

std::vector<std::shared_ptr<EventDispatcher::Entry>> EventDispatcher::listenersInDispatchOrder(Node* root,
                                                                                               Kind kind) const {
    std::vector<std::shared_ptr<Entry>> list;
    if (!root) return list;
    std::unordered_map<const Node*, int> order;
    // Several listeners on one node share one slot. Tree numbers start at 0, so kNotInTree marks
    // nodes the walk didn't reach.
    for (const auto& e : entries_) order.emplace(e->node, kNotInTree);
    int next = 0;
    numberInDrawOrder(root, order, next);
    std::vector<std::pair<int, std::shared_ptr<Entry>>> ranked;
    for (const auto& e : entries_) {
        bool touchKind = e->kind == Kind::OneByOne || e->kind == Kind::AllAtOnce;
        // Asking for OneByOne yields both touch kinds, so that a swallowing listener can hide a
        // touch from all-at-once listeners below it.
        if (e->removed || (kind == Kind::OneByOne ? !touchKind : e->kind != kind)) continue;
        auto it = order.find(e->node);
        // The node pointer is followed only once the walk has met it in the tree.
        if (it == order.end() || it->second == kNotInTree || !e->node->isRunning()) continue;
        ranked.emplace_back(it->second, e);
    }
    // Topmost first; on one node the listener added last goes first.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& l, const auto& r) {
        // Ids 1, 2 and 4 with ranks 3, 5 and 3 come out as 2, 4, 1.
        return l.first != r.first ? l.first > r.first : l.second->id > r.second->id;
    });
    for (auto& [rank, e] : ranked) list.push_back(e);
    return list;
}

Touch& EventDispatcher::touchFor(const Queued& q) {
    for (Touch& t : touches_) {
        if (t.id == q.touchId) {
            // A move from (10, 10) to (14, 10) leaves previousLocation at (10, 10), so the delta
            // is (4, 0). A new Began resets all three points.
            t.previousLocation = t.location;
            t.location = q.location;
            if (q.phase == TouchPhase::Began) t.startLocation = t.previousLocation = q.location;
            return t;
        }
    }
    touches_.push_back(Touch{q.touchId, q.location, q.location, q.location});
    return touches_.back();
}

void EventDispatcher::dispatchTouch(Node* root, const Queued& q) {
    // Works on a copy: a listener may call clear(), which empties touches_, while the touch is
    // still in use.
    Touch touch = touchFor(q);
    std::vector<Touch*> asList{&touch};
    bool began = q.phase == TouchPhase::Began;
    bool over = q.phase == TouchPhase::Ended || q.phase == TouchPhase::Cancelled;
    auto list = listenersInDispatchOrder(root, Kind::OneByOne);
    for (auto& e : list) {
        if (e->removed) continue;
        bool following = std::find(e->following.begin(), e->following.end(), q.touchId) != e->following.end();
        RefPtr<Node> keep(e->node);
        if (e->kind == Kind::AllAtOnce) {
            if (began) e->following.push_back(q.touchId);
            else if (!following) continue;
            // Removes every copy of the id, so a repeated Began leaves nothing behind.
            if (over) std::erase(e->following, q.touchId);
            const AllAtOnceTouchListener& l = e->allAtOnce;
            auto& fn = began                          ? l.onTouchesBegan
                       : q.phase == TouchPhase::Moved ? l.onTouchesMoved
                       : q.phase == TouchPhase::Ended ? l.onTouchesEnded
                                                      : l.onTouchesCancelled;
            if (fn) fn(asList);
            continue;
        }
        OneByOneTouchListener& l = e->oneByOne;
        if (began) {
            if (following || !l.onTouchBegan) continue;
            if (!l.onTouchBegan(touch)) continue;
            e->following.push_back(q.touchId);
            // Claimed and swallowed: listeners below do not record the id, so they miss its moves
            // and end as well.
            if (l.swallowTouches) break;
            continue;
        }
        if (!following) continue;
        if (q.phase == TouchPhase::Moved) {
            if (l.onTouchMoved) l.onTouchMoved(touch);
        } else {
            // Dropped before the call, so the listener no longer follows the touch while its end
            // is handled.
            std::erase(e->following, q.touchId);
            auto& fn = q.phase == TouchPhase::Ended ? l.onTouchEnded : l.onTouchCancelled;
            if (fn) fn(touch);
        }
        if (l.swallowTouches) break;
    }
    if (over) std::erase_if(touches_, [&](const Touch& t) { return t.id == q.touchId; });
}

void EventDispatcher::dispatchKey(Node* root, KeyCode key) {
    auto list = listenersInDispatchOrder(root, Kind::Key);
    for (auto& e : list) {
        if (e->removed || !e->key.onKeyReleased) continue;
        RefPtr<Node> keep(e->node);
        if (e->key.onKeyReleased(key)) break;
    }
}

void EventDispatcher::dispatchText(Node* root, const std::string& text) {
    auto list = listenersInDispatchOrder(root, Kind::Text);
    for (auto& e : list) {
        if (e->removed || !e->text.onTextInput) continue;
        RefPtr<Node> keep(e->node);
        if (e->text.onTextInput(text)) break;
    }
}

void EventDispatcher::dispatchQueued(Node* root) {
    std::vector<Queued> events;
    // Events queued by a listener land in the emptied queue_ and wait for the next call.
    events.swap(queue_);
    for (const Queued& q : events) {
        switch (q.kind) {
        case QueuedKind::Touch: dispatchTouch(root, q); break;
        case QueuedKind::Key: dispatchKey(root, q.key); break;
        case QueuedKind::Text: dispatchText(root, q.text); break;
        }
    }
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

} // namespace qh
