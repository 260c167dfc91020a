/*
 * Counts the owners of an object and deletes it at zero, while a separately allocated block tells
 * weak references whether it still exists. The block is made for the first weak reference and
 * freed by whichever goes last, the object or its last observer.
 */
#include "engine/base/Ref.h"

#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"

namespace qh {

Ref::~Ref() {
    if (weak_) {
        weak_->object = nullptr;
        if (weak_->weakCount == 0) delete weak_;
    }
}

void Ref::retain() {
    QH_ASSERT(refCount_ > 0, "retain of a freed object");
    ++refCount_;
}

void Ref::release() {
    QH_ASSERT(refCount_ > 0, "release of a freed object");
    // May delete the object, so nothing here touches a member afterwards.
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

Ref::WeakBlock* Ref::weakBlock() {
    if (!weak_) weak_ = new WeakBlock{this, 0};
    return weak_;
}

WeakRefBase::WeakRefBase(Ref* object) {
    if (object) {
        block_ = object->weakBlock();
        ++block_->weakCount;
    }
}

WeakRefBase::WeakRefBase(const WeakRefBase& other) : block_(other.block_) {
    if (block_) ++block_->weakCount;
}

WeakRefBase& WeakRefBase::operator=(const WeakRefBase& other) {
    // On self-assignment drop() would clear the very block about to be copied.
    if (this != &other) {
        drop();
        block_ = other.block_;
        if (block_) ++block_->weakCount;
    }
    return *this;
}

WeakRefBase::~WeakRefBase() { drop(); }

void WeakRefBase::drop() {
    if (!block_) return;
    // While the object lives the block stays, even with no observers, for later weak references to
    // reuse.
    if (--block_->weakCount == 0 && block_->object == nullptr) delete block_;
    block_ = nullptr;
}

} // namespace qh
