// Delivers queued touches and key releases to the listeners of nodes in the
// running scene, topmost first: the node drawn last is asked first (higher global
// z order, then later added). A one-at-a-time listener that claims a touch with
// swallowing hides it from everything below; a handled key release stops there.
// A listener hears the moves and the end only of touches whose start it heard, so
// a touch stays hidden when its claimer goes and a newcomer never gets half a touch.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/EventListener.h"

namespace qh {

class Node;

class EventDispatcher {
public:
    using ListenerId = int;

    ListenerId addListener(OneByOneTouchListener listener, Node* node);
    ListenerId addListener(AllAtOnceTouchListener listener, Node* node);
    ListenerId addListener(KeyListener listener, Node* node);
    ListenerId addListener(TextListener listener, Node* node);
    void removeListener(ListenerId id);
    void removeListenersForNode(const Node* node);
    size_t listenerCount() const;
    /// True while some node takes typed text (an edit box is being edited).
    bool hasTextListener() const;

    /// Queues a touch event at a design point; delivered by dispatchQueued.
    void queueTouch(TouchPhase phase, int touchId, Vec2 location);
    void queueKeyRelease(KeyCode key);
    /// Queues typed text; delivered to the topmost text listener that takes it.
    void queueText(const std::string& text);
    /// Delivers every queued event to listeners whose nodes are in the running scene `root`.
    void dispatchQueued(Node* root);
    void clear();

private:
    enum class Kind { OneByOne, AllAtOnce, Key, Text };
    struct Entry {
        ListenerId id;
        Kind kind;
        Node* node;
        OneByOneTouchListener oneByOne;
        AllAtOnceTouchListener allAtOnce;
        KeyListener key;
        TextListener text;
        // Touch ids this listener follows: claimed ones, or for all-at-once ones those it saw begin.
        std::vector<int> following;
        bool removed = false;
    };
    enum class QueuedKind { Touch, Key, Text };
    struct Queued {
        QueuedKind kind;
        TouchPhase phase;
        int touchId;
        Vec2 location;
        KeyCode key;
        std::string text;
    };
    ListenerId add(Kind kind, Node* node, const std::function<void(Entry&)>& fill);
    std::vector<std::shared_ptr<Entry>> listenersInDispatchOrder(Node* root, Kind kind) const;
    void dispatchTouch(Node* root, const Queued& q);
    void dispatchKey(Node* root, KeyCode key);
    void dispatchText(Node* root, const std::string& text);
    Touch& touchFor(const Queued& q);

    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<Queued> queue_;
    std::vector<Touch> touches_;
    ListenerId nextId_ = 1;
};

} // namespace qh
