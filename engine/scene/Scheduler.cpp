#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace qh {

Scheduler::Entry* Scheduler::find(const Node* target, const std::string& key, bool isUpdate) const {
    for (const auto& e : entries_) {
        if (!e->dead && e->target == target && e->isUpdate == isUpdate && e->key == key) return e.get();
    }
    return nullptr;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (find(target, {}, true)) return;
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->isUpdate = true;
    entries_.push_back(std::move(e));
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (Entry* e = find(target, {}, true)) e->dead = true;
}

void Scheduler::schedule(Node* target, std::function<void(float)> fn, const std::string& key, float interval,
                         int repeat, float delay) {
    if (Entry* e = find(target, key, false)) {
        e->fn = std::move(fn);
        e->interval = std::max(0.0f, interval);
        e->repeat = repeat;
        e->delay = std::max(0.0f, delay);
        return;
    }
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->key = key;
    e->fn = std::move(fn);
    e->interval = std::max(0.0f, interval);
    e->repeat = repeat;
    e->delay = std::max(0.0f, delay);
    entries_.push_back(std::move(e));
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    if (Entry* e = find(target, key, false)) e->dead = true;
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return find(target, key, false) != nullptr;
}

void Scheduler::unscheduleAll(const Node* target) {
    for (auto& e : entries_) {
        if (e->target == target) e->dead = true;
    }
}

void Scheduler::clear() {
    for (auto& e : entries_) e->dead = true;
    entries_.clear();
}

size_t Scheduler::entryCount() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; });
}

// True when the entry fires this frame; callDt is the time since it last fired.
// The first call comes after the delay when there is one, else after one interval.
bool Scheduler::advance(Entry& e, float dt, float& callDt) {
    e.elapsed += dt;
    float due = (e.fired == 0 && e.delay > 0) ? e.delay : e.interval;
    if (e.elapsed + 1e-6f < due) return false;
    callDt = e.elapsed;
    // Keep the remainder so a steady interval does not drift; at most one call per frame.
    e.elapsed = due > 0 ? std::clamp(e.elapsed - due, 0.0f, e.interval) : 0.0f;
    ++e.fired;
    if (e.repeat >= 0 && e.fired > e.repeat) e.dead = true;
    return true;
}

void Scheduler::update(float dt) {
    // Callbacks may schedule and unschedule; walk a snapshot and honour the dead marks.
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (int pass = 0; pass < 2; ++pass) {
        bool updates = pass == 0;
        for (auto& e : snapshot) {
            if (e->dead || e->isUpdate != updates) continue;
            Node* target = e->target;
            if (!target->isRunning() || target->isPaused()) continue;
            float callDt = dt;
            if (!updates && !advance(*e, dt, callDt)) continue;
            RefPtr<Node> keep(target);
            if (updates) target->update(dt);
            else {
                auto fn = e->fn; // the entry may be replaced from inside the call
                fn(callDt);
            }
        }
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                   entries_.end());
}

} // namespace qh
