// Reference counting for everything that lives in the node tree or is shared
// between engine objects. A new Ref starts with one reference; autorelease()
// hands that reference to the end-of-frame release pool. WeakRef observes a Ref
// without keeping it alive and reads null once it is gone. Nodes are made only
// by makeAutoreleased (their constructors are protected and befriend it), so
// every node starts life owned by the pool or by a RefPtr that adopts it.
#pragma once

#include <cstdint>
#include <new>
#include <utility>

namespace qh {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    /// Drops one reference; the object is deleted when none is left.
    void release();
    /// Drops one reference at the end of the current frame.
    Ref* autorelease();
    int referenceCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    friend class WeakRefBase;
    struct WeakBlock {
        Ref* object;
        int32_t weakCount;
    };
    WeakBlock* weakBlock();

    int refCount_ = 1;
    WeakBlock* weak_ = nullptr;
};

/// Shared part of WeakRef<T>: holds the block that outlives the object.
class WeakRefBase {
protected:
    WeakRefBase() = default;
    explicit WeakRefBase(Ref* object);
    WeakRefBase(const WeakRefBase& other);
    WeakRefBase& operator=(const WeakRefBase& other);
    ~WeakRefBase();
    Ref* lockedObject() const { return block_ ? block_->object : nullptr; }

private:
    void drop();
    Ref::WeakBlock* block_ = nullptr;
};

template <typename T> class WeakRef : public WeakRefBase {
public:
    WeakRef() = default;
    WeakRef(T* object) : WeakRefBase(object) {}
    /// The object, or null once it has been deleted.
    T* get() const { return static_cast<T*>(lockedObject()); }
    explicit operator bool() const { return get() != nullptr; }
};

/// Owning smart pointer over a Ref: retains on copy, releases on destruction.
template <typename T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    /// Takes over the first reference of a fresh object instead of adding one.
    static RefPtr adopt(T* fresh) {
        RefPtr owner;
        owner.p_ = fresh;
        return owner;
    }
    ~RefPtr() { reset(); }
    RefPtr& operator=(const RefPtr& o) {
        RefPtr(o).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        RefPtr(static_cast<RefPtr&&>(o)).swap(*this);
        return *this;
    }
    void reset() {
        if (p_) p_->release();
        p_ = nullptr;
    }
    void swap(RefPtr& o) noexcept {
        T* t = p_;
        p_ = o.p_;
        o.p_ = t;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }

private:
    T* p_ = nullptr;
};

/// Creates a T, hands its first reference to the release pool and returns it; null when it cannot be
/// allocated. What every create() returns.
template <typename T, typename... Args> T* makeAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T(std::forward<Args>(args)...);
    if (object) object->autorelease();
    return object;
}

} // namespace qh
