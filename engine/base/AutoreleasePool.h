// The end-of-frame release pool: objects handed to it lose one reference when
// the director drains it, after the frame has been drawn.
#pragma once

#include <cstddef>
#include <vector>

namespace qh {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Ref* object);
    /// Releases every pooled object; objects autoreleased meanwhile are kept for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

} // namespace qh
